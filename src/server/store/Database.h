#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zq::server {

/// Only a literal converts to this, so nothing that a peer sent can become part of a statement.
struct Sql {
    consteval Sql(const char* literal) : text(literal) {}
    const char* text;
};

/// One row of a result. NULL reads as "" and as 0.
struct Record {
    const std::string& Text(std::size_t column) const { return cells.at(column); }
    std::int64_t Number(std::size_t column) const;

    std::vector<std::string> cells;
};

/// The server's SQLite file, with the tables of `Schema.h`. Every failure throws `std::runtime_error`. A thread and
/// connection of its own copy the log into the file as it grows, so that no commit waits for that.
class Database {
public:
    explicit Database(const std::filesystem::path& file);

    /// Commits what `work` changes, or undoes all of it when `work` throws.
    void Transact(const std::function<void()>& work);

    std::vector<Record> Rows(Sql sql, const auto&... arguments) { return Execute(sql, {Argument(arguments)...}); }

    std::optional<Record> Row(Sql sql, const auto&... arguments) {
        std::vector<Record> rows = Rows(sql, arguments...);
        return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
    }

    /// The first cell of the result, or 0 when there is none.
    std::int64_t Number(Sql sql, const auto&... arguments) {
        const auto row = Row(sql, arguments...);
        return row ? row->Number(0) : 0;
    }

    void Run(Sql sql, const auto&... arguments) { Rows(sql, arguments...); }

    /// The text of every statement that it has prepared, for a test to ask the planner about.
    std::vector<std::string> Statements() const;

private:
    using Argument = std::variant<std::int64_t, std::string_view>;

    struct Release {
        void operator()(sqlite3* connection) const;
        void operator()(sqlite3_stmt* statement) const;
    };

    std::vector<Record> Execute(Sql sql, std::initializer_list<Argument> arguments);
    sqlite3_stmt* Prepared(Sql sql);
    void Check(int status) const;
    void CheckpointApart();

    std::string m_file;
    std::unique_ptr<sqlite3, Release> m_connection;
    std::unordered_map<const char*, std::unique_ptr<sqlite3_stmt, Release>> m_statements;
    std::unique_ptr<sqlite3, Release> m_checkpointer;
    /// Ends before the connections close.
    std::jthread m_checkpointing;
};

}  // namespace zq::server
