#pragma once

#include "platform/store/StoreError.h"
#include "platform/store/ValueTable.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace purrnal {

/// A stored value: a key holds either an integer or a string, never both.
using StoreValue = std::variant<int, std::string>;

/// The app's persistent store of integers and strings under string keys, kept in one SQLite file.
///
/// Reads go through a cache. open() reads only the file's header, so it costs the same however many keys
/// the file holds; the first read of a key runs one indexed query and remembers the answer, "absent"
/// included, and later reads of that key are memory lookups. preload() remembers a whole range of keys at
/// once. Every write goes through to the file before it returns and is remembered too, so what the store
/// remembers always matches the file and there is no save step. A batch makes several writes one
/// all-or-nothing transaction. The store holds an exclusive lock on its file for its whole life: a second
/// process (or a second store in this process) cannot open it. Nothing is ever removed.
///
/// A damaged file is refused at open when its header or its table is damaged; damage elsewhere shows only
/// when a read reaches it, since looking at every page would make open cost as much as the file is long.
/// A read that fails throws StoreError and leaves the file as it was.
///
/// Not thread-safe by design: the app uses it from its main thread only.
class KeyValueStore {
public:
    class Batch;
    /// Only open() makes stores.
    class PassKey {
        friend class KeyValueStore;
        PassKey() = default;
    };

    enum class Access { ReadWrite, ReadOnly };
    /// What a key holds.
    using Kind = ValueTable::Kind;

    /// Opens the store at `path`, creating the file (mode 0600) and any missing folders (mode 0700);
    /// ":memory:" gives a throw-away store. ReadOnly opens an existing file only, creates nothing, works on
    /// a file that cannot be written and refuses every write. On failure returns nullptr and sets `error`
    /// to one line naming the path and the cause; the file is then left exactly as it was, and nothing new
    /// appears beside it. A store in use is tried for a moment (0.4 s) before it is refused.
    static std::unique_ptr<KeyValueStore> open(const std::string& path, std::string& error,
                                               Access access = Access::ReadWrite);
    /// The store's usual place: $XDG_DATA_HOME/purrnal/purrnal.db, else
    /// $HOME/.local/share/purrnal/purrnal.db;
    /// "" when neither variable is set. Reads the environment on every call.
    static std::string defaultPath();

    KeyValueStore(PassKey, std::string path) : m_path(std::move(path)) {}
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    /// Closes the file and releases its lock. No batch may still be open.
    ~KeyValueStore();

    /// The path the store was opened with (":memory:" for a throw-away store); lives as long as the store.
    const std::string& path() const { return m_path; }

    // Reads are const, but the first read of a key queries the file and remembers the answer. When that
    // query fails (a damaged page, a value of a wrong type, an I/O error) they throw StoreError naming the
    // key and the cause; inside a batch, the batch is then abandoned as after a failed write, so an action
    // built on a failed read never reaches the file.

    /// The integer under `key`; 0 when the key is missing or holds a string. Throws StoreError as above.
    int getInt(std::string_view key) const;
    /// The string under `key`; "" when the key is missing or holds an integer. The view stays valid until
    /// `key` is written again (inside a batch, until the outermost batch ends). Throws StoreError as above.
    std::string_view getString(std::string_view key) const;
    /// Whether `key` holds a value of either type. Throws StoreError as above.
    bool hasKey(std::string_view key) const;
    /// What `key` holds: Missing, Int or Text. Throws StoreError as above.
    Kind kind(std::string_view key) const;
    /// Remembers every key that starts with `prefix`, with one query over that range of the file, so that
    /// a walk over those keys (present or not) never queries again, and absent keys met in such a walk
    /// cost no memory. Throws StoreError as above.
    void preload(std::string_view prefix) const;
    /// The value under `key` without remembering it: nullopt when the key is missing. One indexed query
    /// unless the key is already remembered, so a walk over the whole file costs memory for one value at
    /// a time. Throws StoreError as above.
    std::optional<StoreValue> peek(std::string_view key) const;

    /// Stores `value` under `key`, replacing whatever the key held; on disk when it returns. Throws
    /// StoreError when the write fails, leaving the key (and, inside a batch, the whole batch) as before.
    void setInt(std::string_view key, int value);
    /// As setInt, for a string. `value` may view a string held by this store.
    void setString(std::string_view key, std::string_view value);
    /// Removes `key` and its value, as a write does (on disk when it returns, taken back by a failed
    /// batch). Only for keys the app owns outright, such as drafts: the journal never removes anything.
    void erase(std::string_view key);
    /// How many reads and writes have failed (thrown StoreError) since the store opened.
    int failures() const { return m_failures; }
    /// Whether the store was opened read-only.
    bool readOnly() const { return m_readOnly; }
    /// Copies the whole store, as it stands, into a new file at `path` (mode 0600; it must not exist).
    /// False with a one-line `error` when it cannot; a partial copy is then removed.
    bool copyTo(const std::string& path, std::string& error) const;

    /// A copy of every key with its value, sorted by key (byte order), read from the file; the caller owns
    /// it. Remembers nothing. Throws StoreError as the reads do.
    std::vector<std::pair<std::string, StoreValue>> entries() const;
    /// Every key that starts with `prefix`, sorted by key, with one range read of the file; remembers
    /// nothing. Throws StoreError as the reads do.
    std::vector<std::string> keysStartingWith(std::string_view prefix) const;

    /// Starts a batch that lasts until the returned object is destroyed; see Batch.
    [[nodiscard]] Batch batch();

private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    // An entry's value before a write of the open batch; Missing when the key was absent.
    struct Undo {
        size_t entry;
        ValueTable::Value previous;
    };

    bool connect(bool inMemory, std::string& error, bool& inUse);
    // The entry of `key`, loading it from the file when it is not remembered; npos for a key a preload
    // found absent.
    size_t entryOf(std::string_view key) const;
    const ValueTable::Value& valueOf(std::string_view key) const;
    size_t load(std::string_view key) const;
    void beginRead() const;
    bool endRead();
    bool preloaded(std::string_view key) const;
    template <class Row> void scan(std::string_view prefix, Row&& row) const;
    std::string readFailure(int rc, const std::string& what) const;
    [[noreturn]] void failRead(const std::string& message) const;
    void write(std::string_view key, const ValueTable::Value& value);
    void beginBatch();
    void endBatch(size_t undoMark, bool unwinding);
    void abandonBatch() const;
    void undoTo(size_t undoMark) const;
    Statement prepare(const char* sql);
    bool run(sqlite3_stmt* statement) const;
    std::string describeFailure(std::string_view doing) const;

    std::string m_path;
    std::unique_ptr<sqlite3, DatabaseCloser> m_db;
    Statement m_beginRead;
    Statement m_endRead;
    Statement m_selectOne;
    Statement m_selectRange;
    Statement m_upsert;
    Statement m_delete;
    Statement m_savepoint;
    Statement m_release;
    Statement m_rollbackTo;
    int m_batchDepth = 0;
    bool m_readOnly = false;
    mutable int m_failures = 0;
    // Mutable because const reads fill the cache, and a read that fails inside a batch abandons it.
    mutable ValueTable m_values;
    // Prefixes preload() has walked: a key under one of them that is not remembered is absent.
    mutable std::vector<std::string> m_preloaded;
    // Set when a write or read inside a batch failed and the transaction was rolled back; the batch then
    // refuses further writes until its outermost scope ends, so the rest of a failed action never reaches
    // disk.
    mutable bool m_batchAbandoned = false;
    mutable std::vector<Undo> m_undo;
};

/// One all-or-nothing group of writes, from `auto batch = store.batch();` to the end of its scope. Writes
/// inside it are visible to reads at once and reach the file together when the outermost batch ends
/// normally; a batch inside another joins it. A batch that ends by an exception takes back its own writes
/// (in memory and on disk). It must end before its store, on the thread that made it.
class KeyValueStore::Batch {
public:
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    /// Commits if this is the outermost batch and it ends normally; throws StoreError when that commit
    /// fails (everything the batch wrote is then taken back). Never throws while an exception unwinds.
    ~Batch() noexcept(false);

private:
    friend class KeyValueStore;
    explicit Batch(KeyValueStore& store);

    KeyValueStore& m_store;
    size_t m_undoMark;
    int m_exceptionsAtStart;
};

} // namespace purrnal
