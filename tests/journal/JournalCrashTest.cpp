#include "journal/CatJournal.h"
#include "journal/JournalCheck.h"
#include "platform/dates/LocaleTexts.h"
#include "platform/store/KeyValueStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

using namespace purrnal;

// A process killed at a random moment while it appends cat after cat leaves a journal that is whole:
// every record it holds is complete and every counter agrees with the records.
TEST(JournalCrash, AKilledWriterLeavesASoundJournal) {
    TempFolder dir;
    const std::string path = dir.file("store.db");
    int lastCount = 0;
    for (int round = 0; round < 3; ++round) {
        // The child says when its first cat of the round is stored, so a slow machine still kills a writer
        // in the middle of its work rather than before it began.
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(started[0]);
            std::string error;
            auto store = KeyValueStore::open(path, error);
            if (!store)
                _exit(3);
            LocaleTexts texts;
            CatJournal journal(*store, texts);
            DateTime now(2024, 3, 5, 8, 0);
            for (int i = 0;; ++i) {
                journal.append({"喵" + std::to_string(i), "开心", 1 + i % 5,
                                i % 2 ? "NagetiveCat" : "PositiveCat", i % 29, "story"},
                               now.addHours(i));
                if (i == 0 && write(started[1], "!", 1) != 1)
                    _exit(4);
            }
        }
        close(started[1]);
        char ready = 0;
        const bool began = read(started[0], &ready, 1) == 1;
        close(started[0]);
        if (!began) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            FAIL() << "the writer ended before storing a cat";
        }
        usleep(static_cast<useconds_t>(150000 + round * 37000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself (status " << status << ")";

        std::string error;
        auto store = KeyValueStore::open(path, error);
        ASSERT_TRUE(store) << error;
        auto problems = checkJournal(*store);
        EXPECT_TRUE(problems.empty()) << problems.front();
        EXPECT_GT(store->getInt("AllCatNumber"), lastCount) << "each round appended something";
        lastCount = store->getInt("AllCatNumber");
    }
}
