#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace purrnal {

namespace {

// The one table. STRICT with an ANY column keeps every value as written (an INTEGER stays an INTEGER, TEXT
// stays TEXT); WITHOUT ROWID makes the key the table's own b-tree. An existing file must hold this exact
// text in its schema, so it never changes within one format.
constexpr const char* kCreateTable = "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL "
                                     "CHECK (typeof(value) IN ('integer', 'text'))) STRICT, WITHOUT ROWID";
// Marks the file as ours in its header ("PRNL"), so a database of another program is never taken for one.
constexpr int kApplicationId = 0x50524E4C;
constexpr int kFormat = 1;
constexpr auto kInUseRetryTime = std::chrono::milliseconds(400);

struct SchemaRow {
    std::string type;
    std::string name;
    std::string sql;
};

// The text of a column, valid until the statement steps again.
std::string_view columnView(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

std::string columnText(sqlite3_stmt* statement, int column) {
    return std::string(columnView(statement, column));
}

// Steps `sql` to its end, handing each row to `row`. On failure the error stays readable on `db`.
template <class Row> bool forEachRow(sqlite3* db, const char* sql, Row&& row) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        row(statement);
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

bool execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// SQLite's message, with the system's reason when the failure came from the file system.
std::string cause(sqlite3* db) {
    std::string text = sqlite3_errmsg(db);
    const int code = sqlite3_extended_errcode(db) & 0xff;
    const int systemError = sqlite3_system_errno(db);
    if ((code == SQLITE_IOERR || code == SQLITE_CANTOPEN || code == SQLITE_FULL) && systemError != 0)
        text += std::string(" (") + std::strerror(systemError) + ")";
    return text;
}

StoreError::Cause causeOf(int rc) {
    switch (rc & 0xff) {
    case SQLITE_FULL:
        return StoreError::Cause::Full;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return StoreError::Cause::Damaged;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return StoreError::Cause::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return StoreError::Cause::Busy;
    default:
        return StoreError::Cause::Other;
    }
}

std::string describeOpenFailure(const std::string& path, sqlite3* db) {
    if (!db)
        return "cannot open the store " + path + ": out of memory";
    switch (sqlite3_extended_errcode(db) & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "the store " + path + " is in use by another process";
    case SQLITE_NOTADB:
        return "the store " + path + " is not a SQLite database";
    case SQLITE_CORRUPT:
        return "the store " + path + " is damaged: " + sqlite3_errmsg(db);
    case SQLITE_READONLY:
        // SQLite needs to create its log file beside the store.
        if (sqlite3_extended_errcode(db) == SQLITE_READONLY_DIRECTORY)
            return "the folder of the store " + path + " is read-only";
        return "the store " + path + " is read-only";
    default:
        return "cannot open the store " + path + ": " + cause(db);
    }
}

// Why an existing database is not a store of ours; "" when it is one.
std::string schemaProblem(int applicationId, int format, const std::vector<SchemaRow>& schema) {
    if (applicationId != kApplicationId)
        return "it is a SQLite database that Purrnal did not write";
    if (format > kFormat)
        return "it was written by a newer Purrnal (format " + std::to_string(format) + ")";
    const bool ours = format == kFormat && schema.size() == 1 && schema[0].type == "table" &&
                      schema[0].name == "kv" && schema[0].sql == kCreateTable;
    return ours ? "" : "its tables do not have the expected shape";
}

// Why the header of the file behind `db` shows it is not a store of ours; "" when it may be one (then the
// schema decides) or when the file is empty (a new store). Reads through SQLite's own file handle: opening
// the file once more and closing it would drop the locks of a store already open on it in this process.
std::string headerProblem(sqlite3* db, const std::string& path) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return "";
    // The size from the file system: SQLite reports a file of one byte as empty.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || info.st_size == 0)
        return "";
    const auto size = static_cast<sqlite3_int64>(info.st_size);
    unsigned char header[100] = {};
    const int rc = file->pMethods->xRead(file, header, sizeof header, 0);
    if ((rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) ||
        size < static_cast<sqlite3_int64>(sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0)
        return "is not a SQLite database";
    auto bigEndian = [&](size_t at) {
        return static_cast<int>((uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) |
                                (uint32_t{header[at + 2]} << 8) | uint32_t{header[at + 3]});
    };
    const int format = bigEndian(60);
    const int applicationId = bigEndian(68);
    // Our files take the write-ahead log only after they carry our mark.
    const bool writeAheadLog = header[18] == 2 || header[19] == 2;
    if (applicationId == kApplicationId && format > kFormat)
        return "is not a Purrnal store: it was written by a newer Purrnal (format " + std::to_string(format) +
               ")";
    if (applicationId != kApplicationId && (applicationId != 0 || writeAheadLog))
        return "is not a Purrnal store: it is a SQLite database that Purrnal did not write";
    return "";
}

// `path` as a file URI: the bytes a URI gives a meaning to are written as %XX.
std::string uriOf(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '?' || c == '#' || c == '%') {
            constexpr const char* kDigits = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            uri += {'%', kDigits[byte >> 4], kDigits[byte & 0xF]};
        } else {
            uri += c;
        }
    }
    return uri;
}

// Creates the missing folders above `path`, each readable only by its owner.
bool createFolders(const std::string& path, std::string& error) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        struct stat info {};
        if (::stat(folder.c_str(), &info) == 0)
            continue;
        if (errno != ENOENT || (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)) {
            error =
                "cannot create the folder " + folder + " for the store " + path + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

// Creates the file with mode 0600 so that SQLite, which gives its log files the mode of the database, never
// makes anything readable by others. An existing file is not opened here: closing any descriptor of a
// file drops every POSIX lock this process holds on it, including the lock of a store already open on it.
bool createFileIfMissing(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno == EEXIST)
        return true;
    error = "cannot create the store " + path + ": " + std::strerror(errno);
    return false;
}

// The value in `column` of a row of kv; Missing when it is neither an int nor a text, which only damage
// or another program can leave (the table's CHECK lets through integers beyond int). A text views the
// statement's row.
ValueTable::Value rowValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_TEXT:
        return {ValueTable::Kind::Text, 0, columnView(statement, column)};
    case SQLITE_INTEGER: {
        const sqlite3_int64 number = sqlite3_column_int64(statement, column);
        if (number >= INT_MIN && number <= INT_MAX)
            return {ValueTable::Kind::Int, static_cast<int>(number), {}};
        return {};
    }
    default:
        return {};
    }
}

// The smallest text above every text that starts with `prefix`; none for "" or a run of 0xFF bytes.
std::optional<std::string> successor(std::string_view prefix) {
    std::string next(prefix);
    while (!next.empty() && static_cast<unsigned char>(next.back()) == 0xFF)
        next.pop_back();
    if (next.empty())
        return std::nullopt;
    ++next.back();
    return next;
}

// A key between quotes, with control bytes written as \xNN so that a message stays on one line.
std::string quoted(std::string_view key) {
    std::string text = "\"";
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            constexpr const char* kDigits = "0123456789ABCDEF";
            text += {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0xF]};
        } else {
            text += c;
        }
    }
    return text + "\"";
}

std::string wrongType(const std::string& path, std::string_view key) {
    return "the store " + path + " is damaged: the key " + quoted(key) + " holds a value of a wrong type";
}

// Resets a statement when the scope that stepped it ends, however it ends.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : m_statement(statement) {}
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;
    ~ResetOnExit() { sqlite3_reset(m_statement); }

private:
    sqlite3_stmt* m_statement;
};

// SQLite reads a null pointer as SQL NULL; an empty view must still bind as an empty text.
int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.size() > INT_MAX)
        return SQLITE_TOOBIG;
    return sqlite3_bind_text(statement, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

} // namespace

void KeyValueStore::DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void KeyValueStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::string& path, std::string& error,
                                                   Access access) {
    error.clear();
    if (path.empty()) {
        error = "the store path is empty";
        return nullptr;
    }
    const bool inMemory = path == ":memory:";
    const bool readOnly = access == Access::ReadOnly;
    if (!inMemory && !readOnly && (!createFolders(path, error) || !createFileIfMissing(path, error)))
        return nullptr;
    // Two starts at the same moment can each take a shared lock and then wait for the other to let go of
    // it. So a store that is in use is tried again, after a pause of its own length, for a little while:
    // of two starts, one gets the store and the other is refused as in use.
    const auto deadline = std::chrono::steady_clock::now() + kInUseRetryTime;
    std::minstd_rand jitter(
        static_cast<unsigned>(::getpid()) ^
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (;;) {
        auto store = std::make_unique<KeyValueStore>(PassKey{}, path);
        store->m_readOnly = readOnly;
        bool inUse = false;
        if (store->connect(inMemory, error, inUse))
            return store;
        if (!inUse || std::chrono::steady_clock::now() >= deadline)
            return nullptr;
        store.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + jitter() % 30));
    }
}

std::string KeyValueStore::defaultPath() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored like an unset one.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/')
        return std::string(dataHome) + "/purrnal/purrnal.db";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return std::string(home) + "/.local/share/purrnal/purrnal.db";
    return "";
}

bool KeyValueStore::connect(bool inMemory, std::string& error, bool& inUse) {
    // This SQLite accepts URI file names; a relative path that happens to look like one stays a path.
    std::string name = m_path.starts_with("file:") ? "./" + m_path : m_path;
    // Reading a logged file takes a write lock and a shared-memory file beside it. With no log holding
    // anything, the file alone is the whole store: read it as immutable, which locks and creates nothing.
    // A log with frames in it (after a crash, or while the diary runs) must be read, the ordinary way.
    struct stat logInfo {};
    const bool fileAlone =
        m_readOnly && !inMemory && (::stat((m_path + "-wal").c_str(), &logInfo) != 0 || logInfo.st_size == 0);
    if (fileAlone)
        name = uriOf(m_path) + "?immutable=1";
    const int flags = (m_readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX |
                      SQLITE_OPEN_EXRESCODE | (fileAlone ? SQLITE_OPEN_URI : 0) |
                      (inMemory ? SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY : 0);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    m_db.reset(db);

    auto fail = [&](std::string message) {
        error = std::move(message);
        // A file we refuse stays as it was: closing must not checkpoint its log into it.
        if (m_db)
            sqlite3_db_config(m_db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return false;
    };
    auto sqliteFailed = [&] {
        const int code = m_db ? sqlite3_extended_errcode(m_db.get()) & 0xff : SQLITE_NOMEM;
        inUse = code == SQLITE_BUSY || code == SQLITE_LOCKED;
        return fail(describeOpenFailure(m_path, m_db.get()));
    };
    if (rc != SQLITE_OK) {
        if (m_readOnly && (sqlite3_extended_errcode(db) & 0xff) == SQLITE_CANTOPEN &&
            ::access(m_path.c_str(), F_OK) != 0)
            return fail("there is no store at " + m_path);
        return sqliteFailed();
    }
    // SQLite silently falls back to reading when the file cannot be written.
    if (!m_readOnly && sqlite3_db_readonly(db, "main") == 1)
        return fail("the store " + m_path + " is read-only");
    // A file that is not ours is refused from its header alone, before SQLite reads it as a database:
    // reading another program's write-ahead-logged file, or a newer one of ours, would make SQLite create
    // files beside it.
    if (!inMemory) {
        if (std::string problem = headerProblem(db, m_path); !problem.empty())
            return fail("the store " + m_path + " " + problem);
    }

    // The store remembers what it read, so a second writer would make memory and file diverge: the lock
    // taken by the first transaction is held until the store closes. Everything is checked before anything
    // is written, so a file that is not ours is left untouched. Only the header and the schema are read,
    // both on the first page, so opening costs the same for any number of keys.
    if ((!m_readOnly && !execute(db, "PRAGMA locking_mode = EXCLUSIVE")) ||
        !execute(db, m_readOnly ? "BEGIN" : "BEGIN IMMEDIATE"))
        return sqliteFailed();
    int applicationId = 0;
    int format = 0;
    std::vector<SchemaRow> schema;
    const bool readHeader =
        forEachRow(db, "PRAGMA application_id",
                   [&](sqlite3_stmt* s) { applicationId = sqlite3_column_int(s, 0); }) &&
        forEachRow(db, "PRAGMA user_version", [&](sqlite3_stmt* s) { format = sqlite3_column_int(s, 0); }) &&
        forEachRow(db, "SELECT type, name, sql FROM sqlite_schema", [&](sqlite3_stmt* s) {
            schema.push_back({columnText(s, 0), columnText(s, 1), columnText(s, 2)});
        });
    if (!readHeader)
        return sqliteFailed();
    if (schema.empty() && applicationId == 0 && format == 0 && m_readOnly) {
        // An empty file opened for reading holds no keys; nothing is written to it.
    } else if (schema.empty() && applicationId == 0 && format == 0) {
        const std::string markFile = "PRAGMA application_id = " + std::to_string(kApplicationId) +
                                     "; PRAGMA user_version = " + std::to_string(kFormat);
        if (!execute(db, kCreateTable) || !execute(db, markFile.c_str()))
            return sqliteFailed();
    } else if (std::string problem = schemaProblem(applicationId, format, schema); !problem.empty()) {
        return fail("the store " + m_path + " is not a Purrnal store: " + problem);
    }

    if (!execute(db, "COMMIT"))
        return sqliteFailed();

    if (!inMemory && !m_readOnly) {
        std::string mode;
        if (!forEachRow(db, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt* s) { mode = columnText(s, 0); }))
            return sqliteFailed();
        if (mode != "wal")
            return fail("cannot keep a write-ahead log beside the store " + m_path + " (journal mode " +
                        mode + ")");
        // FULL syncs the log at every commit: a written entry survives a power cut, not only a crash.
        if (!execute(db, "PRAGMA synchronous = FULL"))
            return sqliteFailed();
    }
    m_beginRead = prepare("BEGIN");
    m_endRead = prepare("COMMIT");
    m_selectOne = prepare("SELECT value FROM kv WHERE key = ?1");
    m_selectRange = prepare("SELECT key, value FROM kv WHERE key >= ?1 AND key < ?2 ORDER BY key");
    m_upsert = prepare(
        "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    m_delete = prepare("DELETE FROM kv WHERE key = ?1");
    m_savepoint = prepare("SAVEPOINT batch");
    m_release = prepare("RELEASE batch");
    m_rollbackTo = prepare("ROLLBACK TO batch");
    if (!m_beginRead || !m_endRead || !m_selectOne || !m_selectRange || !m_upsert || !m_delete ||
        !m_savepoint || !m_release || !m_rollbackTo)
        return sqliteFailed();
    return true;
}

KeyValueStore::~KeyValueStore() {
    assert(m_batchDepth == 0 && "KeyValueStore: a batch outlives its store");
}

size_t KeyValueStore::entryOf(std::string_view key) const {
    const size_t entry = m_values.find(key);
    return entry != ValueTable::npos ? entry : load(key);
}

const ValueTable::Value& KeyValueStore::valueOf(std::string_view key) const {
    static const ValueTable::Value missing;
    const size_t entry = entryOf(key);
    return entry != ValueTable::npos ? m_values.value(entry) : missing;
}

size_t KeyValueStore::load(std::string_view key) const {
    // preload() remembered every key of its range that the file holds, so this one is absent; it is not
    // remembered either, so that a walk over a range costs no memory for the keys it does not find.
    if (preloaded(key))
        return ValueTable::npos;
    beginRead();
    std::string problem;
    size_t entry = ValueTable::npos;
    {
        sqlite3_stmt* select = m_selectOne.get();
        const ResetOnExit reset(select);
        int rc = bindText(select, 1, key);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(select);
        // No row leaves the value Missing: the key is remembered as absent.
        const ValueTable::Value value = rc == SQLITE_ROW ? rowValue(select, 0) : ValueTable::Value{};
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            problem = readFailure(rc, "the key " + quoted(key));
        } else if (rc == SQLITE_ROW && value.kind == ValueTable::Kind::Missing) {
            problem = wrongType(m_path, key);
        } else {
            entry = m_values.findOrAdd(key);
            m_values.set(entry, value);
        }
    }
    if (!problem.empty())
        failRead(problem);
    return entry;
}

// Between writes, reads share one read transaction: a query that runs on its own opens one of its own, and
// SQLite then checks the file again each time. Nothing else uses the file (the store holds it locked), so
// the transaction's view is always the file's latest state. Should BEGIN fail, reads still work, one
// transaction each.
void KeyValueStore::beginRead() const {
    if (m_batchDepth == 0 && sqlite3_get_autocommit(m_db.get()))
        run(m_beginRead.get());
}

// Ends the shared read transaction, so that the next write commits on its own or opens its batch's.
bool KeyValueStore::endRead() {
    return m_batchDepth > 0 || sqlite3_get_autocommit(m_db.get()) || run(m_endRead.get());
}

bool KeyValueStore::preloaded(std::string_view key) const {
    return std::ranges::any_of(m_preloaded,
                               [&](const std::string& prefix) { return key.starts_with(prefix); });
}

// Hands `row` every key that starts with `prefix`, in byte order, with its value (a text views the row).
template <class Row> void KeyValueStore::scan(std::string_view prefix, Row&& row) const {
    const std::optional<std::string> end = successor(prefix);
    beginRead();
    std::string problem;
    {
        sqlite3_stmt* range = m_selectRange.get();
        const ResetOnExit reset(range);
        int rc = bindText(range, 1, prefix);
        // Every text sorts below every blob, so an empty blob is an end that no key reaches.
        if (rc == SQLITE_OK)
            rc = end ? bindText(range, 2, *end) : sqlite3_bind_zeroblob(range, 2, 0);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(range)) == SQLITE_ROW) {
                const std::string_view key = columnView(range, 0);
                const ValueTable::Value value = rowValue(range, 1);
                if (value.kind == ValueTable::Kind::Missing) {
                    problem = wrongType(m_path, key);
                    break;
                }
                row(key, value);
            }
        }
        if (problem.empty() && rc != SQLITE_DONE)
            problem =
                readFailure(rc, prefix.empty() ? "its keys" : "the keys starting with " + quoted(prefix));
    }
    if (!problem.empty())
        failRead(problem);
}

std::string KeyValueStore::readFailure(int rc, const std::string& what) const {
    const int code = rc & 0xff;
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
        return "the store " + m_path + " is damaged: cannot read " + what + " (" +
               sqlite3_errmsg(m_db.get()) + ")";
    return "cannot read " + what + " from the store " + m_path + ": " +
           (code == SQLITE_TOOBIG ? std::string("it is too long") : cause(m_db.get()));
}

void KeyValueStore::failRead(const std::string& message) const {
    ++m_failures;
    const StoreError::Cause why = causeOf(sqlite3_extended_errcode(m_db.get()));
    // The action that was reading cannot go on soundly, and after some errors SQLite has already rolled the
    // transaction back on its own.
    if (m_batchDepth > 0)
        abandonBatch();
    throw StoreError(message, why);
}

int KeyValueStore::getInt(std::string_view key) const {
    const ValueTable::Value& value = valueOf(key);
    return value.kind == ValueTable::Kind::Int ? value.number : 0;
}

std::string_view KeyValueStore::getString(std::string_view key) const {
    const ValueTable::Value& value = valueOf(key);
    return value.kind == ValueTable::Kind::Text ? value.text : std::string_view();
}

bool KeyValueStore::hasKey(std::string_view key) const {
    return valueOf(key).kind != ValueTable::Kind::Missing;
}

KeyValueStore::Kind KeyValueStore::kind(std::string_view key) const {
    return valueOf(key).kind;
}

void KeyValueStore::preload(std::string_view prefix) const {
    if (preloaded(prefix))
        return;
    scan(prefix, [&](std::string_view key, const ValueTable::Value& value) {
        // A remembered key already holds what the file holds, since writes go through.
        if (m_values.find(key) == ValueTable::npos)
            m_values.set(m_values.findOrAdd(key), value);
    });
    m_preloaded.emplace_back(prefix);
}

std::optional<StoreValue> KeyValueStore::peek(std::string_view key) const {
    auto toStoreValue = [](const ValueTable::Value& value) -> std::optional<StoreValue> {
        if (value.kind == ValueTable::Kind::Int)
            return value.number;
        if (value.kind == ValueTable::Kind::Text)
            return std::string(value.text);
        return std::nullopt;
    };
    if (const size_t entry = m_values.find(key); entry != ValueTable::npos)
        return toStoreValue(m_values.value(entry));
    if (preloaded(key))
        return std::nullopt;
    beginRead();
    std::string problem;
    std::optional<StoreValue> result;
    {
        sqlite3_stmt* select = m_selectOne.get();
        const ResetOnExit reset(select);
        int rc = bindText(select, 1, key);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(select);
        if (rc == SQLITE_ROW) {
            const ValueTable::Value value = rowValue(select, 0);
            if (value.kind == ValueTable::Kind::Missing)
                problem = wrongType(m_path, key);
            result = toStoreValue(value);
        } else if (rc != SQLITE_DONE) {
            problem = readFailure(rc, "the key " + quoted(key));
        }
    }
    if (!problem.empty())
        failRead(problem);
    return result;
}

void KeyValueStore::setInt(std::string_view key, int value) {
    write(key, {ValueTable::Kind::Int, value, {}});
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
    write(key, {ValueTable::Kind::Text, 0, value});
}

std::vector<std::pair<std::string, StoreValue>> KeyValueStore::entries() const {
    std::vector<std::pair<std::string, StoreValue>> result;
    scan("", [&](std::string_view key, const ValueTable::Value& value) {
        if (value.kind == ValueTable::Kind::Int)
            result.emplace_back(key, value.number);
        else
            result.emplace_back(key, std::string(value.text));
    });
    return result;
}

bool KeyValueStore::copyTo(const std::string& path, std::string& error) const {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create the copy " + path + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc == SQLITE_OK) {
        // The copy is taken between actions, inside the store's own read lock.
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", m_db.get(), "main");
        if (backup) {
            rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        } else {
            rc = sqlite3_extended_errcode(target);
        }
    }
    if (rc != SQLITE_OK)
        error = "cannot copy the store " + m_path + " to " + path + ": " +
                (target ? cause(target) : "out of memory");
    sqlite3_close_v2(target);
    if (rc != SQLITE_OK)
        ::unlink(path.c_str());
    return rc == SQLITE_OK;
}

std::vector<std::string> KeyValueStore::keysStartingWith(std::string_view prefix) const {
    std::vector<std::string> keys;
    scan(prefix, [&](std::string_view key, const ValueTable::Value&) { keys.emplace_back(key); });
    return keys;
}

KeyValueStore::Batch KeyValueStore::batch() {
    return Batch(*this);
}

void KeyValueStore::write(std::string_view key, const ValueTable::Value& value) {
    auto failure = [&](const std::string& cause) {
        return "cannot " + std::string(value.kind == ValueTable::Kind::Missing ? "erase" : "write") +
               " the key " + quoted(key) + " in the store " + m_path + ": " + cause;
    };
    if (m_readOnly)
        throw StoreError(failure("it was opened read-only"), StoreError::Cause::ReadOnly);
    if (m_batchAbandoned)
        throw StoreError(failure("an earlier write or read of its batch failed"));
    // Remembering the key first lets a batch put back exactly what it held, and spots repeated values.
    size_t entry = entryOf(key);
    if (entry == ValueTable::npos)
        entry = m_values.findOrAdd(key);
    const ValueTable::Value current = m_values.value(entry);
    const bool isInt = value.kind == ValueTable::Kind::Int;
    // The file already holds this value; skipping spares a sync for the many writes that repeat one.
    if (current.kind == value.kind && (isInt ? current.number == value.number : current.text == value.text))
        return;

    sqlite3_stmt* statement = value.kind == ValueTable::Kind::Missing ? m_delete.get() : m_upsert.get();
    int rc = bindText(statement, 1, key);
    if (rc == SQLITE_OK && value.kind != ValueTable::Kind::Missing)
        rc = isInt ? sqlite3_bind_int(statement, 2, value.number) : bindText(statement, 2, value.text);
    if (rc != SQLITE_OK || !endRead() || !run(statement)) {
        const std::string message = failure(rc == SQLITE_TOOBIG ? "the text is too long" : cause(m_db.get()));
        const StoreError::Cause why = causeOf(rc != SQLITE_OK ? rc : sqlite3_extended_errcode(m_db.get()));
        ++m_failures;
        if (m_batchDepth > 0)
            abandonBatch();
        throw StoreError(message, why);
    }
    m_values.set(entry, value);
    // A batch may still put the old value back; outside one, its bytes are free at once.
    if (m_batchDepth > 0)
        m_undo.push_back({entry, current});
    else
        m_values.release(current.text);
}

void KeyValueStore::erase(std::string_view key) {
    write(key, {});
}

void KeyValueStore::beginBatch() {
    if (m_batchAbandoned)
        throw StoreError("cannot start a batch in the store " + m_path +
                         ": an earlier write or read of the enclosing batch failed");
    if (!endRead() || !run(m_savepoint.get())) {
        ++m_failures;
        throw StoreError(describeFailure("cannot start a batch in"),
                         causeOf(sqlite3_extended_errcode(m_db.get())));
    }
    ++m_batchDepth;
}

void KeyValueStore::endBatch(size_t undoMark, bool unwinding) {
    --m_batchDepth;
    std::string failure;
    StoreError::Cause why = StoreError::Cause::Other;
    if (!m_batchAbandoned) {
        if (unwinding) {
            // The outermost batch ends its transaction with ROLLBACK, which leaves the file byte for byte as
            // it was (committing the emptied transaction would still stamp the file's header). Inside, ROLLBACK
            // TO keeps the savepoint open and RELEASE then closes it, committing nothing of its own.
            const bool undone = m_batchDepth == 0 ? execute(m_db.get(), "ROLLBACK")
                                                  : run(m_rollbackTo.get()) && run(m_release.get());
            if (undone)
                undoTo(undoMark);
            else
                abandonBatch();
        } else if (!run(m_release.get())) {
            failure = describeFailure(m_batchDepth == 0 ? "cannot save a batch to" : "cannot end a batch in");
            why = causeOf(sqlite3_extended_errcode(m_db.get()));
            ++m_failures;
            abandonBatch();
        }
    }
    if (m_batchDepth == 0) {
        m_batchAbandoned = false;
        // Committed: the values the batch replaced are gone for good.
        for (const Undo& undo : m_undo)
            m_values.release(undo.previous.text);
        m_undo.clear();
    }
    if (!failure.empty())
        throw StoreError(failure, why);
}

void KeyValueStore::abandonBatch() const {
    // After some errors SQLite has already rolled the whole transaction back on its own.
    if (!sqlite3_get_autocommit(m_db.get()))
        execute(m_db.get(), "ROLLBACK");
    undoTo(0);
    m_batchAbandoned = true;
}

void KeyValueStore::undoTo(size_t undoMark) const {
    while (m_undo.size() > undoMark) {
        m_values.release(m_values.value(m_undo.back().entry).text);
        m_values.restore(m_undo.back().entry, m_undo.back().previous);
        m_undo.pop_back();
    }
}

KeyValueStore::Statement KeyValueStore::prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(m_db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return Statement(statement);
}

bool KeyValueStore::run(sqlite3_stmt* statement) const {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

std::string KeyValueStore::describeFailure(std::string_view doing) const {
    return std::string(doing) + " the store " + m_path + ": " + cause(m_db.get());
}

KeyValueStore::Batch::Batch(KeyValueStore& store)
    : m_store(store), m_undoMark(store.m_undo.size()), m_exceptionsAtStart(std::uncaught_exceptions()) {
    store.beginBatch();
}

KeyValueStore::Batch::~Batch() noexcept(false) {
    m_store.endBatch(m_undoMark, std::uncaught_exceptions() > m_exceptionsAtStart);
}

} // namespace purrnal
