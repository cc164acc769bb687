#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// Streams JSON text in the configuration file's layout, byte for byte what dumpJson gives for the same
// value: two-space indent, one member or element per line, `"name": value`, every "/" as "\/", control
// characters escaped, bytes that are not UTF-8 as U+FFFD. Members come out in the order they are given.
class JsonTextWriter {
public:
    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

    void key(std::string_view name);
    void value(std::string_view text);
    void value(const std::string& text) { value(std::string_view(text)); }
    void value(const char* text) { value(std::string_view(text)); }
    void value(bool flag);
    void value(std::int64_t number);

    std::string take() { return std::move(out_); }

private:
    void open(char bracket);
    void close(char bracket);
    void startItem();

    std::string out_;
    std::vector<std::size_t> itemCounts_; // one per open object or array
    bool afterKey_ = false;
};

// Appends `text` as a quoted JSON string in the file's form.
void appendJsonString(std::string& out, std::string_view text);

} // namespace fw
