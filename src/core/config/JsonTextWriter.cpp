/*
 * Writes indented JSON straight into a string, without building a document tree. Callers open a
 * container, write its items (in an object, a key before each value) and close it, in document
 * order. `startItem` runs before every key, value and opening bracket and places the comma, line
 * break and indentation. It relies on two pieces of state: a stack with the item count of each
 * open container, and a flag saying that a key was just written.
 */
#include "core/config/JsonTextWriter.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace fw {

namespace {

constexpr std::size_t indentWidth = 2;

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        if ((lead & 0xE0) == 0xC0)
            length = 2;
        else if ((lead & 0xF0) == 0xE0)
            length = 3;
        else if ((lead & 0xF8) == 0xF0)
            length = 4;
        else
            return false;
        // Also keeps the reads of `text[i + k]` below within the text.
        if (text.size() - i < length) return false;
        // The shift leaves the lead byte's payload bits: 0x1F for length 2, 0x0F for 3, 0x07 for
        // 4.
        std::uint32_t codePoint = lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        // Indexed by sequence length; a smaller code point is an overlong form. C0 AF decodes to
        // 0x2F, below 0x80, and is refused.
        static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < smallest[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

void appendEscapedValid(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '/':
            out += "\\/";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += hex[static_cast<unsigned char>(c) >> 4];
                out += hex[static_cast<unsigned char>(c) & 0xF];
            } else {
                out += c;
            }
        }
    }
}

} // namespace

void appendJsonString(std::string& out, std::string_view text) {
    if (!isValidUtf8(text)) {
        // Rare: let the library choose where replacement characters go, so both writers agree.
        const std::string replaced =
            nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        // The library has already added the quotes and the other escapes, but it leaves slashes as
        // they are.
        for (const char c : replaced) {
            if (c == '/') out += '\\';
            out += c;
        }
        return;
    }
    out += '"';
    appendEscapedValid(out, text);
    out += '"';
}

void JsonTextWriter::startItem() {
    // A value after its key stays on the key's line and is not counted again, since the key was
    // counted as the item.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // The outermost value gets no comma, line break or indentation.
    if (itemCounts_.empty()) return;
    // The count is tested before it grows, so the first item gets no comma.
    if (itemCounts_.back()++ > 0) out_ += ',';
    out_ += '\n';
    out_.append(itemCounts_.size() * indentWidth, ' ');
}

void JsonTextWriter::open(char bracket) {
    startItem();
    out_ += bracket;
    itemCounts_.push_back(0);
}

// Needs a matching `open`, as it reads the top of the stack. An empty container closes on the same
// line, as {} or [].
void JsonTextWriter::close(char bracket) {
    const bool empty = itemCounts_.back() == 0;
    // Popped before indenting, so the closing bracket sits one level left of the items.
    itemCounts_.pop_back();
    if (!empty) {
        out_ += '\n';
        out_.append(itemCounts_.size() * indentWidth, ' ');
    }
    out_ += bracket;
}

void JsonTextWriter::key(std::string_view name) {
    startItem();
    appendJsonString(out_, name);
    out_ += ": ";
    afterKey_ = true;
}

void JsonTextWriter::value(std::string_view text) {
    startItem();
    appendJsonString(out_, text);
}

void JsonTextWriter::value(bool flag) {
    startItem();
    out_ += flag ? "true" : "false";
}

void JsonTextWriter::value(std::int64_t number) {
    startItem();
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out_.append(digits, end);
}

} // namespace fw
