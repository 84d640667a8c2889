// A child process receives, sends, reads and deletes mail in the store and is killed (SIGKILL)
// at a seeded random moment. Opened again, the store must hold every change the child had
// reported as done, the one in flight either done or not, and nothing else: no mail that the
// program had shown as arrived is lost.
#include "app/online/mail/mailstore.h"
#include "app/online/mail/tests/mailtestfolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

// A named namespace: the test programs compile in batches that share file-local names.
namespace mailcrash {

constexpr int kOperations = 24;
// The answer the child sends after each operation.
constexpr char kDone = 'S';

// What the child does: post a mail to the inbox or the outbox, mark the inbox's n-th mail read,
// remove the inbox's n-th mail.
struct Operation {
    enum Kind { Receive, Send, MarkRead, Remove } kind;
    std::string sender;
    std::size_t index = 0;
};

// A mail as the store's chains show it.
struct Shown {
    std::string sender;
    bool read = false;
    bool operator==(const Shown&) const = default;
    friend void PrintTo(const Shown& mail, std::ostream* out) {
        *out << mail.sender << (mail.read ? " (read)" : "");
    }
};

struct Boxes {
    std::vector<Shown> inbox;
    std::vector<Shown> outbox;
    bool operator==(const Boxes&) const = default;
    friend void PrintTo(const Boxes& boxes, std::ostream* out) {
        *out << "inbox " << ::testing::PrintToString(boxes.inbox) << ", outbox "
             << ::testing::PrintToString(boxes.outbox);
    }
};

std::vector<Operation> Script(std::mt19937& random) {
    std::vector<Operation> operations;
    std::size_t inbox = 0;
    for (int i = 0; i < kOperations; ++i) {
        const unsigned roll = random() % 10;
        const std::string sender = "Player" + std::to_string(i);
        if (inbox > 0 && roll < 2)
            operations.push_back({Operation::MarkRead, "", random() % inbox});
        else if (inbox > 0 && roll < 4) {
            operations.push_back({Operation::Remove, "", random() % inbox});
            --inbox;
        } else if (roll < 5) {
            operations.push_back({Operation::Send, sender, 0});
        } else {
            operations.push_back({Operation::Receive, sender, 0});
            ++inbox;
        }
    }
    return operations;
}

// What the chains show after the first `done` operations.
Boxes Expected(const std::vector<Operation>& operations, std::size_t done) {
    Boxes boxes;
    for (std::size_t i = 0; i < done && i < operations.size(); ++i) {
        const Operation& op = operations[i];
        switch (op.kind) {
        case Operation::Receive:
            boxes.inbox.push_back({op.sender, false});
            break;
        case Operation::Send:
            boxes.outbox.push_back({op.sender, false});
            break;
        case Operation::MarkRead:
            boxes.inbox[op.index].read = true;
            break;
        case Operation::Remove:
            boxes.inbox.erase(boxes.inbox.begin() + std::ptrdiff_t(op.index));
            break;
        }
    }
    return boxes;
}

std::vector<Shown> Chain(const MailStore& store, std::int32_t head) {
    std::vector<Shown> mails;
    for (const std::int32_t id : store.ChainIds(head)) {
        MessagingItem item;
        store.Get(item, id);
        mails.push_back({item.sender.GetStr(), item.read != 0});
    }
    return mails;
}

// The chains of the store in the folder, as the next run of the program reads them.
Boxes Read(const MailTestFolder& folder) {
    const MailStore store(folder.folders);
    return {Chain(store, store.inboxHead), Chain(store, store.outboxHead)};
}

void Run(MailStore& store, const Operation& op) {
    if (op.kind == Operation::Receive || op.kind == Operation::Send) {
        MessagingItem mail = Mail(op.sender.c_str(), "Fenna", "Round");
        if (op.kind == Operation::Receive)
            store.PostToInbox(mail);
        else
            store.PostToOutbox(mail);
        return;
    }
    const std::int32_t id = store.ChainIds(store.inboxHead)[op.index];
    std::int32_t head = store.inboxHead;
    if (op.kind == Operation::MarkRead) {
        store.MarkRead(id, head);
        return;
    }
    store.Remove(id, head);
    store.inboxHead = head;
}

// Runs the operations in a child process on the store of the folder; the child answers kDone
// after each (the moment the program shows the change), then waits to be killed. Answers the
// child's pid and the pipe's reading end.
pid_t StartChild(const MailTestFolder& folder, const std::vector<Operation>& operations,
                 int& answers) {
    int ends[2];
    if (::pipe(ends) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid != 0) {
        ::close(ends[1]);
        answers = ends[0];
        return pid;
    }
    ::close(ends[0]);
    {
        MailStore store(folder.folders);
        for (const Operation& op : operations) {
            Run(store, op);
            if (::write(ends[1], &kDone, 1) != 1)
                ::_exit(3);
        }
        // Idle with everything answered: the kill may come now, before the store is destroyed.
        ::pause();
    }
    ::_exit(0);
}

std::size_t CountAnswers(int answers) {
    std::size_t count = 0;
    char c = 0;
    while (::read(answers, &c, 1) == 1)
        ++count;
    ::close(answers);
    return count;
}

TEST(MailStoreCrash, KilledAtARandomMomentKeepsEveryMailItHadShown) {
    std::mt19937 random(20270311);
    const std::vector<Operation> operations = Script(random);
    // One undisturbed run measures how long the operations take.
    std::int64_t span = 0;
    {
        MailTestFolder folder;
        int answers = -1;
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = StartChild(folder, operations, answers);
        ASSERT_GT(pid, 0);
        std::size_t told = 0;
        char c = 0;
        while (told < operations.size() && ::read(answers, &c, 1) == 1)
            ++told;
        span = std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now() - start)
                   .count();
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ::close(answers);
        ASSERT_EQ(told, operations.size());
        EXPECT_EQ(Read(folder), Expected(operations, operations.size()))
            << "every change is in the files before the store is destroyed";
    }
    const char* rounds = std::getenv("ARDENIX_CRASH_ROUNDS");
    const int count = rounds && std::atoi(rounds) > 0 ? std::atoi(rounds) : 40;
    for (int round = 0; round < count; ++round) {
        MailTestFolder folder;
        // Some kills come after the last answer, while the child sits idle.
        const auto delay = std::chrono::microseconds(random() % std::uint64_t(span * 5 / 4 + 1));
        int answers = -1;
        const pid_t pid = StartChild(folder, operations, answers);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(delay);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        const std::size_t done = CountAnswers(answers);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(done) +
                     " answers");
        const Boxes after = Read(folder);
        if (after != Expected(operations, done + 1))
            EXPECT_EQ(after, Expected(operations, done));
    }
}

} // namespace mailcrash
