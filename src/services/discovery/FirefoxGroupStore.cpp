#include "services/discovery/FirefoxGroupStore.h"

#include "core/browsers/TextLines.h"

#include <memory>
#include <sqlite3.h>

namespace fw {

namespace {

// Long enough for Firefox to finish a write, short enough that a scan never stalls on it.
constexpr int busyTimeoutMilliseconds = 250;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (!text) return {};
    const int size = sqlite3_column_bytes(statement, column);
    return repairedUtf8(
        std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)));
}

GroupStoreRead failed(sqlite3* db, const char* fallback) {
    return {false, {}, db ? sqlite3_errmsg(db) : fallback};
}

} // namespace

GroupStoreRead readGroupStore(const std::string& path) {
    sqlite3* opened = nullptr;
    // Read-only: SQLite creates no database where none is, and never writes Firefox's file.
    const int openStatus =
        sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    const std::unique_ptr<sqlite3, DatabaseCloser> db(opened);
    if (openStatus != SQLITE_OK) return failed(opened, "cannot open the database");
    sqlite3_busy_timeout(db.get(), busyTimeoutMilliseconds);

    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(db.get(), "SELECT name, path FROM Profiles ORDER BY id", -1, &prepared, nullptr) !=
        SQLITE_OK)
        return failed(db.get(), "cannot read the Profiles table");
    const std::unique_ptr<sqlite3_stmt, StatementFinalizer> statement(prepared);

    GroupStoreRead result{true, {}, {}};
    for (;;) {
        const int step = sqlite3_step(statement.get());
        if (step == SQLITE_DONE) break;
        if (step != SQLITE_ROW) return failed(db.get(), "cannot read the Profiles table");
        // A row without a folder cannot be opened; one without a name gets its folder's name later.
        if (sqlite3_column_type(statement.get(), 1) == SQLITE_NULL) continue;
        result.profiles.push_back({columnText(statement.get(), 0), columnText(statement.get(), 1)});
    }
    return result;
}

} // namespace fw
