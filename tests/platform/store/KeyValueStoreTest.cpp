/*
 * Drives the SQLite-backed key-value store through reads, writes, nested batches, preloading,
 * copies and refused opens, checking memory and the file on disk against each other. Most cases
 * write through one store, let it close at the end of a block and reopen the path, because a store
 * holds its file exclusively and a fresh one has nothing remembered. Crashes, lock contention and
 * disk limits need separate processes, so those cases fork children and talk to them through pipes
 * or a report string. Children that compete for the lock must be forked before the parent opens
 * the store.
 */
#include "platform/store/KeyValueStore.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace purrnal;
namespace fs = std::filesystem;

namespace {

// A successful open must also leave the error text empty.
std::unique_ptr<KeyValueStore> openStore(const std::string& path) {
    std::string error;
    auto store = KeyValueStore::open(path, error);
    EXPECT_TRUE(store) << error;
    EXPECT_EQ(error, "");
    return store;
}

std::string openError(const std::string& path) {
    std::string error;
    auto store = KeyValueStore::open(path, error);
    EXPECT_FALSE(store) << "opening " << path << " should fail";
    return error;
}

// A file that cannot be opened reads as empty text.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream closes on return, so the bytes are in the file before the caller opens it again.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on a database file with a plain connection (never while a store holds the file).
void runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // SQLite allocates this text on failure, so it is released with sqlite3_free, which accepts
    // null. Closing the connection afterwards gives up its hold on the file before a store opens
    // it.
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// A child process that opens the store when told to, says whether it could, runs `work` and keeps the store
// open until released or killed. It is forked at construction, before this process opens the store: SQLite
// state copied into a child by fork would make it see this process's locks as its own.
class ChildStore {
public:
    // Two pipes connect the processes. One byte on `go` lets the child open the store, and its y
    // or n comes back on `answer`. After that the child waits on `go` again until the parent
    // closes its end.
    explicit ChildStore(const std::string& path, std::function<void(KeyValueStore&)> work = {}) {
        int go[2];
        int answer[2];
        EXPECT_EQ(::pipe(go), 0);
        EXPECT_EQ(::pipe(answer), 0);
        m_pid = ::fork();
        // The child closes its copies of the parent's ends. If it kept the write end of `go`, its
        // own reads would never see end of file and it would wait for ever.
        if (m_pid == 0) {
            ::close(go[1]);
            ::close(answer[0]);
            char byte = 0;
            // End of file here means the parent released the child without starting it, so it
            // exits before touching the store.
            if (::read(go[0], &byte, 1) != 1)
                ::_exit(0);
            std::string error;
            auto store = KeyValueStore::open(path, error);
            byte = store ? 'y' : 'n';
            (void)!::write(answer[1], &byte, 1);
            // The answer has been sent before the work starts, so the parent can kill the child in
            // the middle of it. Leaving through _exit skips destructors and exit handlers
            // inherited from the test process.
            if (store && work)
                work(*store);
            (void)!::read(go[0], &byte, 1);
            ::_exit(0);
        }
        ::close(go[0]);
        ::close(answer[1]);
        m_go = go[1];
        m_answer = answer[0];
    }
    ChildStore(const ChildStore&) = delete;
    ChildStore& operator=(const ChildStore&) = delete;
    ~ChildStore() { release(); }

    /// Lets the child open the store; whether it could.
    bool open() {
        go();
        return opened();
    }
    /// Lets the child open the store without waiting for it.
    void go() {
        const char byte = 'g';
        EXPECT_EQ(::write(m_go, &byte, 1), 1);
    }
    /// Waits for the child that was let go: whether it could open the store.
    bool opened() {
        // If the child dies before answering, the read brings nothing and the reply stays "no".
        char reply = 'n';
        EXPECT_EQ(::read(m_answer, &reply, 1), 1);
        return reply == 'y';
    }
    // SIGKILL cannot be caught, so the child gets no chance to finish or undo a batch.
    void kill() {
        ::kill(m_pid, SIGKILL);
        release();
    }
    // Closing the pipe comes before waiting, because the child leaves its last read when it sees
    // end of file; the other order would hang. Once this returns the child has exited and its file
    // locks are gone. A second call does nothing, which lets the destructor follow kill.
    void release() {
        if (m_pid < 0)
            return;
        ::close(m_go);
        ::close(m_answer);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_go = -1;
    int m_answer = -1;
};

// key("AllCatName", 3) gives "AllCatName3".
std::string key(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

} // namespace

TEST(KeyValueStore, MissingKeysAndKeysOfTheOtherTypeReadAsZeroAndEmpty) {
    auto store = openStore(":memory:");
    EXPECT_EQ(store->getInt("AllCatNumber"), 0);
    EXPECT_EQ(store->getString("AllCatName0"), "");
    EXPECT_FALSE(store->hasKey("AllCatNumber"));

    store->setInt("AllCatNumber", 3);
    store->setString("AllCatName0", "开心喵");
    // Reading with the other type does not convert: the stored 3 reads as empty text, not "3".
    EXPECT_EQ(store->getString("AllCatNumber"), "");
    EXPECT_EQ(store->getInt("AllCatName0"), 0);
    EXPECT_TRUE(store->hasKey("AllCatNumber"));
    EXPECT_TRUE(store->hasKey("AllCatName0"));
    // Keys match as a whole, so a prefix of an existing key does not count.
    EXPECT_FALSE(store->hasKey("AllCatName"));
}

TEST(KeyValueStore, WritingTheOtherTypeReplacesTheValueInMemoryAndOnDisk) {
    TempFolder dir;
    const std::string path = dir.file("purrnal.db");
    {
        // The block closes this store before the file is opened again; a second open of the same
        // path would be refused while it lives.
        auto store = openStore(path);
        store->setInt("Background", 4);
        store->setString("Background", "blue");
        store->setString("PlayerName", "Mimi");
        store->setInt("PlayerName", 7);
        EXPECT_EQ(store->getInt("Background"), 0);
        EXPECT_EQ(store->getString("Background"), "blue");
        EXPECT_EQ(store->getInt("PlayerName"), 7);
        EXPECT_EQ(store->getString("PlayerName"), "");
    }
    // Read back from the file, each key first as the type it does not hold.
    auto store = openStore(path);
    // The read with the wrong type comes first to show that its zero is not remembered as the key
    // being absent, which would break the next line.
    EXPECT_EQ(store->getInt("Background"), 0);
    EXPECT_EQ(store->getString("Background"), "blue");
    EXPECT_EQ(store->getString("PlayerName"), "");
    EXPECT_EQ(store->getInt("PlayerName"), 7);
    EXPECT_FALSE(store->hasKey("Teach"));
    const std::vector<std::pair<std::string, StoreValue>> expected = {{"Background", StoreValue("blue")},
                                                                      {"PlayerName", StoreValue(7)}};
    EXPECT_EQ(store->entries(), expected);
}

TEST(KeyValueStore, StoresKeysAndValuesLiterally) {
    // Quotes, SQL text and parameter markers must be stored as plain data. Keys and values with a
    // NUL inside are built with an explicit length, since a plain literal would end at the NUL,
    // and the separate key "nul" catches a key cut short there.
    const std::vector<std::pair<std::string, StoreValue>> cases = {
        {"", StoreValue("the empty key")},
        {"'; DROP TABLE kv; --", StoreValue("x'); DELETE FROM kv; --")},
        {"\"quoted\" key", StoreValue(INT_MIN)},
        {"?1 :name @p $v %", StoreValue(INT_MAX)},
        {"line\nbreak", StoreValue("")},
        {std::string("nul\0inside", 10), StoreValue(std::string("a\0b", 3))},
        {"nul", StoreValue(-1)},
        {"2024-3-5namess", StoreValue("10:00:00 获得 开心喵\n10:05:00 获得 难过喵\n")},
    };
    TempFolder dir;
    const std::string path = dir.file("purrnal.db");
    {
        auto store = openStore(path);
        for (const auto& [k, value] : cases) {
            if (const int* number = std::get_if<int>(&value))
                store->setInt(k, *number);
            else
                store->setString(k, std::get<std::string>(value));
        }
    }
    auto store = openStore(path);
    auto expected = cases;
    // entries() returns its pairs sorted by key, so the expected list is put in the same order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(store->entries(), expected);
    EXPECT_TRUE(store->hasKey(""));
    EXPECT_EQ(store->getInt("nul"), -1);
}

TEST(KeyValueStore, StringViewsStayValidUntilTheirKeyIsWrittenAndMayBeWrittenBack) {
    auto store = openStore(":memory:");
    const std::string text = "a fairly long value that is not a short string";
    store->setString("a", text);
    const std::string_view first = store->getString("a");
    // Thousands of further keys make whatever holds the values grow, and the earlier view must
    // still point to unmoved text. The text is long because a short string may live inside its
    // string object and move with it.
    for (int i = 0; i < 5000; ++i)
        store->setString(key("AllCatThink", i), text + std::to_string(i));
    EXPECT_EQ(first, text);
    {
        // Inside a batch the old value lives on until the batch ends, so an action may read, then write.
        auto batch = store->batch();
        store->setString("a", "replaced");
        EXPECT_EQ(first, text);
        store->setString("a", first);
    }

    // The argument is a view of the very value being replaced, so its text has to be taken before
    // the old value is let go.
    store->setString("a", store->getString("a"));
    // Key and value both view the value of "a", which stores the text under itself.
    store->setString(store->getString("a"), store->getString("a"));
    // Skipping "a " and taking six characters gives "fairly".
    store->setString("b", store->getString("a").substr(2, 6));
    EXPECT_EQ(store->getString("a"), text);
    EXPECT_EQ(store->getString(text), text);
    EXPECT_EQ(store->getString("b"), "fairly");
    EXPECT_EQ(store->getString("AllCatThink4999"), text + "4999");
}

TEST(KeyValueStore, BatchWritesAreSeenAtOnceAndCommittedTogether) {
    TempFolder dir;
    const std::string path = dir.file("purrnal.db");
    {
        auto store = openStore(path);
        // Declared after the store, so it is destroyed first and its writes are committed while
        // the store is still open.
        auto batch = store->batch();
        store->setString("CatName0", "快乐");
        {
            auto inner = store->batch();
            store->setInt("NowCatNumber", 1);
        }
        // Pending writes, the nested batch's included, are readable before the outer batch ends.
        EXPECT_EQ(store->getString("CatName0"), "快乐");
        EXPECT_EQ(store->getInt("NowCatNumber"), 1);
    }
    auto store = openStore(path);
    EXPECT_EQ(store->getString("CatName0"), "快乐");
    EXPECT_EQ(store->getInt("NowCatNumber"), 1);
}

TEST(KeyValueStore, BatchEndedByAnExceptionTakesBackItsWrites) {
    TempFolder dir;
    const std::string path = dir.file("purrnal.db");
    {
        auto store = openStore(path);
        store->setInt("AllCatNumber", 5);
        store->setString("CatType0", "PositiveCat");
        store->setString("SaveTime", "2024-3-5 10:00:00");
        try {
            // Leaving the block by an exception undoes the batch, whereas leaving it normally
            // commits.
            auto batch = store->batch();
            store->setInt("AllCatNumber", 6);
            // The key is written twice, so undoing must go back to the 5 from before the batch,
            // not to the 6 in between.
            store->setInt("AllCatNumber", 7);
            // This changes the type too, and undoing has to restore the text together with its
            // type.
            store->setInt("CatType0", 1);
            store->setString("AllCatName5", "新猫");
            throw std::runtime_error("the action failed half-way");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(store->getInt("AllCatNumber"), 5);
        EXPECT_EQ(store->getString("CatType0"), "PositiveCat");
        EXPECT_FALSE(store->hasKey("AllCatName5"));

        // An inner batch that fails takes back only its own writes; the outer one still commits.
        auto outer = store->batch();
        store->setString("SaveTime", "2024-3-6 09:00:00");
        try {
            auto inner = store->batch();
            store->setString("SaveTime", "never");
            store->setInt("SaveDays", 9);
            throw std::runtime_error("inner failure");
        } catch (const std::runtime_error&) {
        }
        // The inner batch goes back to the outer batch's pending value, not to the 2024-3-5 saved
        // before it.
        EXPECT_EQ(store->getString("SaveTime"), "2024-3-6 09:00:00");
        EXPECT_FALSE(store->hasKey("SaveDays"));
        // The outer batch still accepts writes after the inner failure, even to a key that the
        // inner one took back.
        store->setInt("SaveDays", 1);
    }
    auto store = openStore(path);
    const std::vector<std::pair<std::string, StoreValue>> expected = {
        {"AllCatNumber", StoreValue(5)},
        {"CatType0", StoreValue("PositiveCat")},
        {"SaveDays", StoreValue(1)},
        {"SaveTime", StoreValue("2024-3-6 09:00:00")}};
    EXPECT_EQ(store->entries(), expected);
}

TEST(KeyValueStore, BatchTakesBackWritesToKeysNotYetReadAndKeysKnownToBeAbsent) {
    TempFolder dir;
    const std::string path = dir.file("purrnal.db");
    {
        auto store = openStore(path);
        store->setInt("AllCatNumber", 5);
        store->setString("CatName0", "老猫");
    }
    // A fresh store remembers nothing yet, which gives the keys below different starting points:
    // unread, read as absent, preloaded, or covered by a preloaded prefix.
    auto store = openStore(path);
    store->preload("Cat");
    // This read is part of the setup: it makes the store learn that the key is absent.
    EXPECT_FALSE(store->hasKey("AllCatChangeTime0"));
    try {
        auto batch = store->batch();
        store->setInt("AllCatNumber", 6);                        // in the file, never read
        store->setString("AllCatName0", "新猫");                 // absent, never read
        store->setString("AllCatChangeTime0", "2024-3-5 10:00"); // read as absent
        store->setString("CatName0", "新猫");                    // preloaded
        store->setInt("CatName1", 1);                            // absent under the preloaded prefix
        throw std::runtime_error("the action failed half-way");
    } catch (const std::runtime_error&) {
    }
    auto unchanged = [](const KeyValueStore& s) {
        EXPECT_EQ(s.getInt("AllCatNumber"), 5);
        EXPECT_FALSE(s.hasKey("AllCatName0"));
        EXPECT_FALSE(s.hasKey("AllCatChangeTime0"));
        EXPECT_EQ(s.getString("CatName0"), "老猫");
        EXPECT_FALSE(s.hasKey("CatName1"));
    };
    // The first check looks at the store that lived through the failure. Closing it frees the
    // file, and the second check reads from disk.
    unchanged(*store);
    store.reset();
    unchanged(*openStore(path));
}

// For "AllCat" the range ends just before "AllCau", the prefix with its last byte raised. A last
// byte of FF cannot be raised, and the empty prefix has no last byte, so the upper edge of those
// ranges needs care.
TEST(KeyValueStore, PreloadRemembersEveryKeyOfItsPrefixAndNoneGoesMissing) {
    // Keys at the edges of each prefix's range, and prefixes with no text right above them.
    const std::vector<std::string> keys = {"",
                                           "AllCa",
                                           "AllCas",
                                           "AllCat",
                                           std::string("AllCat\0", 7),
                                           "AllCat0",
                                           "AllCatZ",
                                           "AllCau",
                                           "AllCb",
                                           "\xFF",
                                           "AllCat\xFF",
                                           "AllCat\xFF\xFF",
                                           "\xFF\xFF",
                                           "\xFF\xFF"
                                           "a"};
    TempFolder dir;
    const std::string path = dir.file("purrnal.db");
    {
        auto store = openStore(path);
        for (size_t i = 0; i < keys.size(); ++i) {
            // Even positions hold position + 1 as a number, which is never the 0 that an absent
            // key reads as; odd positions hold text.
            if (i % 2 == 0)
                store->setInt(keys[i], static_cast<int>(i) + 1);
            else
                store->setString(keys[i], "text " + std::to_string(i));
        }
    }
    // A new store for each prefix starts with nothing remembered, while keys written in earlier
    // rounds stay in the file.
    for (const std::string prefix : {"AllCat", "AllCat\xFF", "AllCatZ9", "\xFF", ""}) {
        SCOPED_TRACE("prefix \"" + prefix + "\"");
        auto store = openStore(path);
        // Keys are written on both sides of the preload: it must not forget the first, and having
        // noted which keys exist must not hide the second.
        store->setInt(prefix + "written before", 1);
        store->preload(prefix);
        // This narrower prefix lies inside the range that was just loaded.
        store->preload(prefix + "Name");
        store->setInt(prefix + "written after", 2);
        for (size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(store->getInt(keys[i]), i % 2 == 0 ? static_cast<int>(i) + 1 : 0) << i;
            EXPECT_EQ(store->getString(keys[i]), i % 2 == 0 ? "" : "text " + std::to_string(i)) << i;
        }
        // No such key exists under the preloaded prefix, and the store must say so.
        EXPECT_FALSE(store->hasKey(prefix + "never written"));
        EXPECT_EQ(store->getInt(prefix + "written before"), 1);
        EXPECT_EQ(store->getInt(prefix + "written after"), 2);
    }
}

TEST(KeyValueStore, ProcessKilledInsideABatchKeepsEarlierWritesAndNoneOfTheBatch) {
    TempFolder dir;
    const std::string path = dir.file("purrnal.db");
    const std::string report = runInChild([&]() -> std::string {
        std::string error;
        auto store = KeyValueStore::open(path, error);
        if (!store)
            return error;
        // These two writes are outside a batch, so each is saved by itself and has to survive the
        // kill.
        store->setInt("AllCatNumber", 1);
        store->setString("AllCatName0", "第一只");
        auto batch = store->batch();
        // The loop also overwrites AllCatName0, so the check below would notice a half-finished
        // batch replacing an earlier value as well as adding keys.
        for (int i = 0; i < 26; ++i)
            store->setString(key("AllCatName", i), "half-written");
        store->setInt("AllCatNumber", 26);
        ::raise(SIGKILL);
        return "still alive after SIGKILL";
    });
    // The text starts with a space because the child's own report, which comes before it, is
    // empty.
    EXPECT_EQ(report, " (the child died with signal 9)");

    auto store = openStore(path);
    const std::vector<std::pair<std::string, StoreValue>> expected = {{"AllCatName0", StoreValue("第一只")},
                                                                      {"AllCatNumber", StoreValue(1)}};
    EXPECT_EQ(store->entries(), expected);
}

TEST(KeyValueStore, ProcessKilledAtAnyMomentLeavesOnlyWholeBatches) {
    TempFolder dir;
    const std::string path = dir.file("purrnal.db");
    // Different delays land the kill at different points of the writing. The file is kept between
    // them, so later children continue from what earlier ones left.
    for (int delayMs : {0, 3, 10, 25}) {
        {
            ChildStore child(path, [](KeyValueStore& store) {
                // The loop has no end of its own; the kill stops it. A batch gives 26 keys and the
                // counter the same number, so a torn batch would show as a mismatch.
                for (int round = store.getInt("round") + 1;; ++round) {
                    auto batch = store.batch();
                    for (int i = 0; i < 26; ++i)
                        store.setInt(key("AllCatSprite", i), round);
                    store.setInt("round", round);
                }
            });
            ASSERT_TRUE(child.open());
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            // This returns after the child has been reaped, so its lock is gone when the store is
            // opened below.
            child.kill();
        }
        auto store = openStore(path);
        // A child killed before its first commit leaves the counter and the keys absent. They read
        // as 0 and still agree.
        const int round = store->getInt("round");
        for (int i = 0; i < 26; ++i)
            ASSERT_EQ(store->getInt(key("AllCatSprite", i)), round)
                << "killed after " << delayMs << " ms, key " << i;
    }
}

TEST(KeyValueStore, FailedWriteLeavesMemoryAgreeingWithDisk) {
    TempFolder dir;
    const std::string path = dir.file("purrnal.db");
    // A file size limit makes the disk refuse to grow, as a full disk would.
    const std::string report = runInChild([&]() -> std::string {
        // Writing past the size limit raises SIGXFSZ, which ends the process by default. Ignored,
        // the write fails with an error that the store can report.
        std::signal(SIGXFSZ, SIG_IGN);
        std::string error;
        auto store = KeyValueStore::open(path, error);
        if (!store)
            return error;
        store->setInt("counter", 1);
        store->setString("kept", "yes");
        struct stat wal {};
        ::stat((path + "-wal").c_str(), &wal);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Just the soft limit is lowered, so the old value can be put back later without
        // privileges.
        const rlim_t unlimited = limit.rlim_cur;
        // The limit equals the log's present size: the log cannot grow by one byte, while data
        // already in it stays readable.
        limit.rlim_cur = static_cast<rlim_t>(wal.st_size);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Covers old values that were to be overwritten and keys that were to be added in any of
        // the failed attempts below.
        auto unchanged = [&]() -> std::string {
            if (store->getInt("counter") != 1 || store->getString("kept") != "yes" || store->hasKey("new") ||
                store->hasKey("big0") || store->hasKey("other"))
                return "memory changed by a failed write; ";
            return "";
        };
        std::string problems;

        // Outside a batch a write is committed by itself, so the call must throw.
        try {
            store->setInt("counter", 2);
            problems += "a write outside a batch did not fail; ";
        } catch (const StoreError&) {
        }
        problems += unchanged();

        // Small batch: nothing reaches the file before the commit, which fails.
        try {
            // The commit happens as the batch goes out of scope at the end of the try block, which
            // is why the handler encloses the batch and not just the writes.
            auto batch = store->batch();
            store->setInt("counter", 2);
            store->setString("new", "x");
            store->setString("kept", "changed");
        } catch (const StoreError& e) {
            if (std::string(e.what()).find("cannot save a batch to the store " + path) == std::string::npos)
                problems += std::string("unclear commit error: ") + e.what() + "; ";
        }
        problems += unchanged();

        // Large batch: the page cache spills to the file in the middle, so a write itself fails. The
        // caller goes on writing; those writes are refused and the batch ends without committing.
        {
            // The loop tries to write up to 200 * 100000 = 20 million bytes in one batch.
            auto batch = store->batch();
            store->setInt("counter", 3);
            bool failedInside = false;
            // The error is caught inside the batch, so the batch ends later with no exception in
            // flight. The store itself has to remember the failure, refuse further writes and not
            // commit the 3.
            try {
                for (int i = 0; i < 200; ++i)
                    store->setString(key("big", i), std::string(100000, 'x'));
            } catch (const StoreError&) {
                failedInside = true;
            }
            if (!failedInside)
                problems += "the large batch did not fail inside; ";
            try {
                store->setInt("other", 5);
                problems += "a write after a failed one in the same batch was accepted; ";
            } catch (const StoreError&) {
            }
        }
        problems += unchanged();

        // With the limit lifted the same store must work again, in a batch and outside one, which
        // shows that the failed batches left nothing open.
        limit.rlim_cur = unlimited;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        {
            auto batch = store->batch();
            store->setInt("after", 1);
        }
        store->setString("later", "ok");
        return problems;
    });
    EXPECT_EQ(report, "");

    // Now the file is read by another process. It must hold what the child saw in memory, plus the
    // two writes made after the limit was lifted.
    auto store = openStore(path);
    const std::vector<std::pair<std::string, StoreValue>> expected = {{"after", StoreValue(1)},
                                                                      {"counter", StoreValue(1)},
                                                                      {"kept", StoreValue("yes")},
                                                                      {"later", StoreValue("ok")}};
    EXPECT_EQ(store->entries(), expected);
}

// A case builds a file, and both access modes must refuse it with a one-line message that names
// the path and the reason.
TEST(KeyValueStore, RefusesAFileThatIsNotAStoreAndLeavesItUntouched) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"text file", [](const std::string& path) { writeBytes(path, std::string(5000, 'm')); },
         "is not a SQLite database"},
        {"one byte", [](const std::string& path) { writeBytes(path, "x"); }, "is not a SQLite database"},
        {"another program's logged database",
         [](const std::string& path) { runSql(path, "PRAGMA journal_mode = WAL; CREATE TABLE notes (x);"); },
         "is not a Purrnal store: it is a SQLite database that Purrnal did not write"},
        {"another program's database",
         [](const std::string& path) {
             runSql(path, "CREATE TABLE notes (x); INSERT INTO notes VALUES (1);");
         },
         "is not a Purrnal store: it is a SQLite database that Purrnal did not write"},
        {"our mark on another table",
         [](const std::string& path) {
             runSql(path, "CREATE TABLE kv (key TEXT, value TEXT); PRAGMA application_id = 1347571276; "
                          "PRAGMA user_version = 1;");
         },
         "is not a Purrnal store: its tables do not have the expected shape"},
        {"newer format",
         [](const std::string& path) {
             // The temporary store closes at the end of this statement, before the plain
             // connection changes the file.
             openStore(path)->setInt("Teach", 1);
             runSql(path, "PRAGMA user_version = 2;");
         },
         "is not a Purrnal store: it was written by a newer Purrnal (format 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string path = dir.file("purrnal.db");
        c.make(path);
        const std::string before = readBytes(path);
        for (const auto access : {KeyValueStore::Access::ReadWrite, KeyValueStore::Access::ReadOnly}) {
            std::string error;
            EXPECT_FALSE(KeyValueStore::open(path, error, access));
            EXPECT_NE(error.find("the store " + path + " " + c.problem), std::string::npos) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        }
        // Bytes and folder are checked after both attempts. The database in WAL mode matters here,
        // since SQLite normally creates log files beside such a database when it is read.
        EXPECT_TRUE(readBytes(path) == before) << "the file was changed";
        EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), {}), 1)
            << "a file appeared beside it";
    }
}

// Open reads only the first page, so damage further in shows at the first read that reaches it: as a clear
// error, never as a wrong value, and inside a batch it stops the batch from writing anything.
TEST(KeyValueStore, ReportsDamageAtOpenOrAtTheFirstReadThatReachesItAndWritesNothing) {
    // Enough rows to spread the table over many pages, so that damage in the middle lies beyond
    // the first one.
    constexpr int kKeys = 3000;
    auto text = [](int i) { return "今天很开心，和朋友一起去了公园 " + std::to_string(i); };
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
    };
    const std::vector<Case> cases = {
        {"damaged page",
         [](const std::string& path) {
             std::string bytes = readBytes(path);
             const size_t pages = bytes.size() / 4096;
             // Overwrites one whole page, aligned to 4096 bytes: with 101 pages it replaces the
             // bytes from 50 * 4096 = 204800 onwards.
             bytes.replace(pages / 2 * 4096, 4096, std::string(4096, '\xA5'));
             writeBytes(path, bytes);
         }},
        {"truncated file", [](const std::string& path) { fs::resize_file(path, fs::file_size(path) / 2); }},
        {"value of a wrong type",
         [](const std::string& path) {
             // SQLite can hold this number, but it is larger than the 2147483647 that fits a
             // 32-bit int, so it is neither text nor a number the store can return.
             runSql(path, "UPDATE kv SET value = 5000000000 WHERE key = 'AllCatThink1500'");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string path = dir.file("purrnal.db");
        {
            auto store = openStore(path);
            auto batch = store->batch();
            for (int i = 0; i < kKeys; ++i)
                store->setString(key("AllCatThink", i), text(i));
        }
        c.damage(path);
        // Taken after the damage, so the last check shows that the store changed nothing, not even
        // to repair it.
        const std::string before = readBytes(path);

        std::vector<std::string> reports;
        std::string error;
        // Damage may be noticed at open or later. Either is accepted as long as it is reported, so
        // a refused open adds its error to the same list.
        if (auto store = KeyValueStore::open(path, error)) {
            {
                auto batch = store->batch();
                // The write comes before the reads to give the batch something that a failed read
                // must keep from being saved.
                store->setInt("Teach", 1);
                for (int i = 0; i < kKeys; ++i) {
                    // A read has two allowed outcomes: the right text, or an error. A wrong or
                    // empty value fails the check.
                    try {
                        EXPECT_EQ(store->getString(key("AllCatThink", i)), text(i)) << "key " << i;
                    } catch (const StoreError& e) {
                        reports.push_back(e.what());
                    }
                }
                EXPECT_THROW(store->setInt("Teach", 2), StoreError) << "the batch wrote after a failed read";
            }
            // The errors were caught above and the batch ended normally, yet its first write must
            // be gone.
            EXPECT_FALSE(store->hasKey("Teach"));
            // Both calls cover the whole range of the keys, so they cannot avoid the damaged spot
            // and have to throw.
            for (auto read : std::vector<std::function<void()>>{[&] { store->preload("AllCat"); },
                                                                [&] { store->entries(); }}) {
                try {
                    read();
                    ADD_FAILURE() << "a read over the whole table missed the damage";
                } catch (const StoreError& e) {
                    reports.push_back(e.what());
                }
            }
        } else {
            reports.push_back(error);
        }
        EXPECT_FALSE(reports.empty()) << "the damage was never reported";
        for (const std::string& report : reports) {
            EXPECT_NE(report.find("the store " + path + " is damaged"), std::string::npos) << report;
            EXPECT_EQ(report.find('\n'), std::string::npos) << report;
        }
        // The store was scoped to the if statement and is closed by now, so this includes whatever
        // closing might write.
        EXPECT_TRUE(readBytes(path) == before) << "the file was changed";
    }
}

TEST(KeyValueStore, ReportsAFolderThatCannotBeCreated) {
    TempFolder dir;
    writeBytes(dir.file("plain-file"), "not a folder");
    const std::string inFile = dir.file("plain-file/purrnal.db");
    // The parent of the path exists but is a plain file, so creating the store fails. In the next
    // case the folder itself has to be made first, and the message names that folder.
    EXPECT_EQ(openError(inFile), "cannot create the store " + inFile + ": Not a directory");
    const std::string below = dir.file("plain-file/purrnal/purrnal.db");
    EXPECT_EQ(openError(below), "cannot create the folder " + dir.file("plain-file/purrnal") +
                                    " for the store " + below + ": Not a directory");
    const std::string folder = dir.file("a-folder");
    fs::create_directory(folder);
    EXPECT_EQ(openError(folder),
              "cannot open the store " + folder + ": unable to open database file (Is a directory)");
    EXPECT_EQ(openError(""), "the store path is empty");
}

// Root writes through permission bits, so as root the folder is made read-only the way a full system makes
// it: a read-only mount, in a mount namespace of a child process's own.
void expectReadOnlyMountRefused(const TempFolder& dir) {
    const std::string folder = dir.file("locked");
    fs::create_directory(folder);
    const std::string existing = folder + "/old.db";
    // Created while the folder is still writable, and closed at the end of the statement so that
    // the child finds the file free.
    openStore(existing)->setInt("Teach", 1);
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        // The child gets its own mount namespace and makes it private, so nothing below reaches
        // the rest of the system. The folder is bound onto itself and then remounted, because
        // Linux ignores the read-only flag on the first bind. Exit code 77 tells the parent that
        // the setup was not possible.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            ::_exit(77);
        // The child collects mismatches as text, since a failed expectation in a forked process
        // would not reach the parent's results.
        std::string errors;
        const std::pair<std::string, std::string> cases[] = {
            {folder + "/new.db", "cannot create the store " + folder + "/new.db: Read-only file system"},
            {existing, "the store " + existing + " is read-only"},
        };
        for (const auto& [path, expected] : cases) {
            std::string error;
            auto store = KeyValueStore::open(path, error);
            if (store || error != expected)
                errors += path + ": \"" + error + "\", expected \"" + expected + "\"\n";
        }
        // Exit code 0 means both refusals matched, 1 that the pipe carries a mismatch, and 2 that
        // the report could not be written.
        if (!errors.empty() && ::write(report[1], errors.data(), errors.size()) < 0)
            ::_exit(2);
        ::_exit(errors.empty() ? 0 : 1);
    }
    ::close(report[1]);
    std::string errors;
    char buffer[512];
    // Reading until end of file comes before waitpid, since a child blocked on a full pipe would
    // never exit. The parent has closed its own write end, otherwise the loop would not finish.
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
        errors.append(buffer, static_cast<size_t>(n));
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "running as root where no private read-only mount can be made";
    EXPECT_EQ(WEXITSTATUS(status), 0) << errors;
    // The read-only mount existed just in the child's namespace, so the parent can open the store
    // for writing here.
    EXPECT_EQ(openStore(existing)->getInt("Teach"), 1) << "the refused store is unchanged";
}

TEST(KeyValueStore, RefusesAReadOnlyFolderOrFile) {
    TempFolder dir;
    // Permission bits do not stop root, so that case takes the mount route.
    if (::geteuid() == 0)
        return expectReadOnlyMountRefused(dir);
    const std::string folder = dir.file("locked");
    fs::create_directory(folder);
    const std::string existing = folder + "/old.db";
    openStore(existing)->setInt("Teach", 1);
    // Without write permission on the folder no file can be created in it. The existing store is
    // refused too, although its own file is still writable.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(openError(folder + "/new.db"),
              "cannot create the store " + folder + "/new.db: Permission denied");
    EXPECT_EQ(openError(existing), "the folder of the store " + existing + " is read-only");
    // Restored so that the next refusal can come from the file's own permissions alone.
    fs::permissions(folder, fs::perms::owner_all);

    fs::permissions(existing, fs::perms::owner_read);
    EXPECT_EQ(openError(existing), "the store " + existing + " is read-only");
}

TEST(KeyValueStore, RefusesAStoreInUseByAnotherProcess) {
    TempFolder dir;
    const std::string path = dir.file("purrnal.db");
    {
        // Leaving the block waits for this child to exit, which frees the store for the parent.
        ChildStore child(path);
        ASSERT_TRUE(child.open());
        EXPECT_EQ(openError(path), "the store " + path + " is in use by another process");
    }
    // Forked before this process opens the store but told to try much later, so it carries no
    // copied SQLite state.
    ChildStore later(path);
    auto store = openStore(path);
    store->setInt("Teach", 1);
    // A second store in this process is refused too, and trying must not lose the first one's lock.
    EXPECT_EQ(openError(path), "the store " + path + " is in use by another process");
    // On POSIX, closing any descriptor of a file drops the process's record locks on it. A refused
    // second open could lose the first store's lock that way, and another process would then get
    // in.
    EXPECT_FALSE(later.open());
    // The first store must still work after both refusals.
    store->setInt("Teach", 2);
    EXPECT_EQ(store->getInt("Teach"), 2);
}

TEST(KeyValueStore, OfTwoStartsAtTheSameMomentExactlyOneGetsTheStore) {
    TempFolder dir;
    for (int round = 0; round < 24; ++round) {
        // A new file for each round, so the two children also race to create the store.
        const std::string path = dir.file("store" + std::to_string(round) + ".db");
        ChildStore first(path, [](KeyValueStore& store) { store.setInt("Teach", 1); });
        // This child inherits the parent's ends of the first one's pipes, so the first sees end of
        // file only after the second has exited. Destruction in reverse order of declaration
        // releases them in the order this needs.
        ChildStore second(path, [](KeyValueStore& store) { store.setInt("Teach", 1); });
        // Both are let go before either answer is awaited, so that their opens can overlap.
        first.go();
        second.go();
        // The winner keeps the store open until released, so the loser cannot succeed late. A sum
        // of 0, with both refused, fails as well.
        const int opened = int{first.opened()} + int{second.opened()};
        ASSERT_EQ(opened, 1) << "round " << round;
    }
}

TEST(KeyValueStore, ReadOnlyAccessReadsWithoutWritingOrCreating) {
    TempFolder dir;
    const std::string path = dir.file("purrnal.db");
    std::string error;
    // Read-only access must not create the folder or the file on the way to its error.
    EXPECT_FALSE(KeyValueStore::open(dir.file("missing/purrnal.db"), error, KeyValueStore::Access::ReadOnly));
    EXPECT_EQ(error, "there is no store at " + dir.file("missing/purrnal.db"));
    EXPECT_FALSE(fs::exists(dir.file("missing")));

    // Written and closed in one statement, so the bytes taken next are those of a store at rest.
    openStore(path)->setString("PlayerName", "小林");
    const std::string before = readBytes(path);
    // The file cannot be written now, and a read-only open has to manage without that.
    fs::permissions(path, fs::perms::owner_read);
    auto store = KeyValueStore::open(path, error, KeyValueStore::Access::ReadOnly);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->getString("PlayerName"), "小林");
    EXPECT_THROW(store->setInt("Teach", 1), StoreError);
    // The refused write must not linger in memory either.
    EXPECT_FALSE(store->hasKey("Teach"));
    store.reset();
    EXPECT_TRUE(readBytes(path) == before);
    // Counted after the store has closed: the folder holds the database and nothing else.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("")), {}), 1) << "a file appeared beside it";
}

TEST(KeyValueStore, EraseRemovesAKeyOnDiskAndAFailedBatchPutsItBack) {
    TempFolder dir;
    const std::string path = dir.file("purrnal.db");
    {
        auto store = openStore(path);
        store->setString("DraftStory", "未写完的故事");
        store->setInt("DraftLevel", 3);
        try {
            auto batch = store->batch();
            store->erase("DraftStory");
            // Inside the batch the key is already gone for readers, although the erase can still
            // be undone.
            EXPECT_FALSE(store->hasKey("DraftStory"));
            throw std::runtime_error("the action failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(store->getString("DraftStory"), "未写完的故事");
        // Outside a batch the erase is final, as the reopened store confirms. Erasing a key that
        // does not exist is allowed and does nothing.
        store->erase("DraftLevel");
        store->erase("NeverWritten");
    }
    auto store = openStore(path);
    EXPECT_EQ(store->getString("DraftStory"), "未写完的故事");
    EXPECT_EQ(store->kind("DraftLevel"), KeyValueStore::Kind::Missing);
}

TEST(KeyValueStore, CopyHoldsEveryKeyAndOpensAsAStore) {
    TempFolder dir;
    auto store = openStore(dir.file("purrnal.db"));
    for (int i = 0; i < 500; ++i)
        store->setString(key("AllCatThink", i), "故事 " + std::to_string(i));
    std::string error;
    ASSERT_TRUE(store->copyTo(dir.file("copy.db"), error)) << error;
    // The target exists now, so the second copy must fail.
    EXPECT_FALSE(store->copyTo(dir.file("copy.db"), error)) << "an existing file is never overwritten";
    // Written after the copy was made. The copy must still count 500 keys, which shows that the
    // two files are independent.
    store->setInt("Teach", 1);
    // The source store is still open here; its lock covers its own file and not the copy.
    auto copy = openStore(dir.file("copy.db"));
    EXPECT_EQ(copy->entries().size(), 500u);
    EXPECT_EQ(copy->getString("AllCatThink499"), "故事 499");
}

TEST(KeyValueStore, CreatesFilesAndFoldersForTheOwnerOnly) {
    TempFolder dir;
    // With no mask, the modes checked below are those the store asks for itself. The mask applies
    // to the whole process, so it is put back as soon as the files exist.
    const mode_t previous = ::umask(0);
    const std::string path = dir.file("data/purrnal/purrnal.db");
    auto store = openStore(path);
    // A write makes sure that the log file exists. The modes are checked while the store is still
    // open, before closing can remove it.
    store->setString("PlayerName", "secret");
    ::umask(previous);
    // Gives the permission bits without the file type, or nothing if the path does not exist.
    auto mode = [](const std::string& p) {
        struct stat info {};
        return ::stat(p.c_str(), &info) == 0 ? std::optional<mode_t>(info.st_mode & 0777) : std::nullopt;
    };
    EXPECT_EQ(mode(dir.file("data")), 0700);
    EXPECT_EQ(mode(dir.file("data/purrnal")), 0700);
    EXPECT_EQ(mode(path), 0600);
    EXPECT_EQ(mode(path + "-wal"), 0600);
    EXPECT_EQ(mode(path + "-shm"), std::nullopt) << "the exclusive lock keeps the log's index in memory";
}

TEST(KeyValueStore, DefaultPathFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // A relative or empty XDG_DATA_HOME counts as unset and HOME takes over. With neither set the
    // path is empty, which open refuses with its own message.
    const std::vector<Case> cases = {
        {"/data", "/home/mimi", "/data/purrnal/purrnal.db"},
        {"relative/data", "/home/mimi", "/home/mimi/.local/share/purrnal/purrnal.db"},
        {"", "/home/mimi", "/home/mimi/.local/share/purrnal/purrnal.db"},
        {nullptr, "/home/mimi", "/home/mimi/.local/share/purrnal/purrnal.db"},
        {nullptr, nullptr, ""},
    };
    // Copies the value, because a pointer from getenv may not outlive a later setenv. An unset
    // variable stays distinct from an empty one.
    auto saved = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto xdg = saved("XDG_DATA_HOME");
    const auto home = saved("HOME");
    // Null removes the variable, so the same helper sets up the unset cases and restores the
    // caller's environment at the end.
    auto set = [](const char* name, const char* value) {
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    };
    for (const Case& c : cases) {
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(KeyValueStore::defaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    set("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
    set("HOME", home ? home->c_str() : nullptr);
}

TEST(KeyValueStore, MemoryStoreIsThrowAway) {
    {
        auto store = openStore(":memory:");
        EXPECT_EQ(store->path(), ":memory:");
        auto batch = store->batch();
        store->setInt("Teach", 1);
    }
    // A second in-memory store shares nothing with the first, even after a committed batch.
    EXPECT_TRUE(openStore(":memory:")->entries().empty());
    // The special name must not end up as a file in the working folder.
    EXPECT_FALSE(fs::exists(":memory:"));
}
