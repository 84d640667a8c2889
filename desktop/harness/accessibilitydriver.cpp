/*
 * Answers questions about a program's accessibility tree by passing them to a Python helper
 * process over a pair of pipes. A public call becomes one line of JSON, which Ask writes to the
 * helper; the reply is a status line, then tab-separated lines up to "end", which become items or
 * named fields. Objects are known here only by the numeric ids the helper gave, so an id has
 * meaning only with the driver that returned it. The application's own id is looked up on first
 * need and kept in root_. The waiting methods repeat a question until it is fulfilled or their
 * time is over. Requests and replies share one pipe pair and carry no request number, so questions
 * must be asked one at a time.
 */
#include "desktop/harness/accessibilitydriver.h"

#include "common/testing/testfolders.h"
#include "desktop/harness/commandrun.h"
#include "desktop/harness/waitceiling.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <thread>

extern char** environ;

namespace desktop {

namespace {

// How long one question may take: the helper walks a few thousand objects at most.
constexpr auto kAnswerWait = std::chrono::seconds(60);
// How often a wait asks again.
constexpr auto kPollStep = std::chrono::milliseconds(100);

// Makes a JSON string literal of the text. Escaping the line break also keeps a request on one
// line, which is what ends a request on the pipe.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", c);
                quoted += escape;
            } else {
                quoted += c;
            }
        }
    }
    return quoted + "\"";
}

// Undoes the escapes of a reply's column. A backslash and the character after it are consumed as a
// pair, so two backslashes followed by t give one backslash and a t, not a tab.
std::string Unescaped(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the very end has no partner and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            plain += text[i];
            continue;
        }
        const char next = text[++i];
        plain += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    }
    return plain;
}

// Splits at every separator and keeps empty parts, except that an empty text gives no parts at
// all, so an empty list of states stays empty.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    // getline reports no empty part after a final separator: "a,b," would give two parts instead
    // of three. An item line whose last column, the states, is empty relies on this to reach its
    // five parts in Ask.
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

bool Contains(const std::vector<std::string>& list, const std::string& wanted) {
    return std::find(list.begin(), list.end(), wanted) != list.end();
}

} // namespace

bool Accessible::Has(const std::string& state) const {
    return Contains(states, state);
}

bool AccessibleInfo::Has(const std::string& state) const {
    return Contains(states, state);
}

// The helper process with a pipe to its input and one from its output.
struct AccessibilityDriver::Helper {
    // Stays -1 unless the helper was started, and Ask then returns an empty answer without
    // touching the pipes.
    pid_t pid = -1;
    int toHelper = -1;
    int fromHelper = -1;
    std::string pending; // read beyond the last answer's end

    Helper(const std::string& busAddress) {
        int input[2];
        int output[2];
        // Close-on-exec keeps this process's ends out of the helper. If the helper inherited the
        // writing end of its own input, it would never see that input end.
        if (::pipe2(input, O_CLOEXEC) != 0)
            return;
        if (::pipe2(output, O_CLOEXEC) != 0) {
            ::close(input[0]);
            ::close(input[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The copies made by dup2 do not carry the close-on-exec flag, so the helper keeps them as
        // its standard input and output.
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        // Without the display, libatspi asks the program's own session bus for its
        // accessibility bus, not the display's property, which names another program's bus
        // when several run on the display.
        const std::vector<std::string> environment =
            EnvironmentWith({"DBUS_SESSION_BUS_ADDRESS", "PYTHONWARNINGS", "DISPLAY"},
                            {"DBUS_SESSION_BUS_ADDRESS=" + busAddress, "PYTHONWARNINGS=ignore"});
        // These are pointers into the strings of environment, which must therefore stay unchanged
        // until the spawn has returned.
        std::vector<char*> envp;
        for (const std::string& entry : environment)
            envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
        std::string python = "/usr/bin/python3";
        std::string script = ARDENIX_ACCESSIBILITY_DRIVER;
        char* argv[] = {python.data(), script.data(), nullptr};
        if (posix_spawn(&pid, python.c_str(), &actions, nullptr, argv, envp.data()) != 0)
            pid = -1;
        // The helper's two ends are closed here whether or not it started. While this process
        // still held output[1], reading fromHelper would not report the end of file once the
        // helper is gone.
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        toHelper = input[1];
        fromHelper = output[0];
    }
    ~Helper() {
        if (toHelper >= 0)
            ::close(toHelper);
        if (pid > 0) {
            // Its input's end ends it; a helper stuck on the bus is ended.
            for (int waited = 0; waited < 50; ++waited) {
                if (::waitpid(pid, nullptr, WNOHANG) == pid) {
                    // Marks the helper as already reaped, so that the kill below is skipped; the
                    // system may give the number to another process.
                    pid = -1;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            // Reached after about a second of waiting (50 times 20 ms). The second waitpid blocks
            // until the killed helper is reaped, so that no zombie remains.
            if (pid > 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        }
        if (fromHelper >= 0)
            ::close(fromHelper);
    }
    // One line of the answer; false when the helper ended or kept silent too long.
    bool ReadLine(std::string& line) {
        // One deadline holds for the whole line, however many pieces it arrives in; the next line
        // gets a new one.
        const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
        for (;;) {
            // Looks at the kept text before reading, because one read can bring several lines:
            // "ok", "id" with its value and "end" may arrive together and then serve three calls.
            const std::size_t end = pending.find('\n');
            if (end != std::string::npos) {
                line = pending.substr(0, end);
                pending.erase(0, end + 1);
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // Must come before poll, which takes a negative time as waiting without end. The
            // remainder is cut to whole milliseconds, so less than one counts as none.
            if (left.count() <= 0)
                return false;
            pollfd wait{fromHelper, POLLIN, 0};
            if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0)
                return false;
            char buffer[4096];
            const ssize_t got = ::read(fromHelper, buffer, sizeof buffer);
            // Zero is the end of the file: the helper has closed its output.
            if (got <= 0)
                return false;
            pending.append(buffer, static_cast<std::size_t>(got));
        }
    }
};

// The helper starts at once, but the program is looked up only by Root, so a driver can be made
// before the program shows in the tree.
AccessibilityDriver::AccessibilityDriver(std::string busAddress, int pid)
    : pid_(pid), helper_(std::make_unique<Helper>(busAddress)) {}

// Defined here, where Helper is a complete type, as the unique_ptr needs that to delete it.
AccessibilityDriver::~AccessibilityDriver() = default;

// Gives the first value of the key. A missing key and an empty value both give an empty string.
std::string AccessibilityDriver::Answer::Field(const std::string& key) const {
    for (const auto& [name, value] : fields)
        if (name == key)
            return value;
    return std::string();
}

// Sends one request and collects its whole answer. With no helper, a failed write or no first
// line, the answer comes back empty and not ok.
AccessibilityDriver::Answer AccessibilityDriver::Ask(const std::string& request) {
    Answer answer;
    if (helper_->pid <= 0)
        return answer;
    const std::string line = request + "\n";
    if (::write(helper_->toHelper, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        return answer;
    std::string reply;
    if (!helper_->ReadLine(reply))
        return answer;
    answer.ok = reply == "ok";
    // Reads on to "end" even when the status was not "ok", so that the next question does not
    // begin with this one's remaining lines.
    while (helper_->ReadLine(reply) && reply != "end") {
        const std::vector<std::string> parts = Split(reply, '\t');
        if (parts.size() >= 5 && parts[0] == "item") {
            Accessible item;
            item.id = std::stoi(parts[1]);
            item.role = Unescaped(parts[2]);
            item.name = Unescaped(parts[3]);
            // The column is unescaped as a whole before it is split at the commas.
            item.states = Split(Unescaped(parts[4]), ',');
            answer.items.push_back(std::move(item));
        } else if (parts.size() >= 2) {
            // Takes everything after the first tab, not just parts[1], so a value that holds tabs
            // itself stays whole: for "id", a tab and "7", the value starts at position 3.
            answer.fields.emplace_back(parts[0], Unescaped(reply.substr(parts[0].size() + 1)));
        }
    }
    return answer;
}

// A negative root_ means not found yet, and the next call asks again; this is what lets
// Application poll. Once found, the id is kept for the driver's life.
int AccessibilityDriver::Root() {
    if (root_ >= 0)
        return root_;
    const Answer answer = Ask("{\"op\":\"app\",\"pid\":" + std::to_string(pid_) + "}");
    if (answer.ok)
        root_ = std::stoi(answer.Field("id"));
    return root_;
}

Accessible AccessibilityDriver::Application(std::chrono::milliseconds timeout) {
    // The deadline is checked only after a failed try, so a timeout of zero still asks once, and a
    // slow answer can carry the wait past its timeout.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (Root() >= 0) {
            Accessible application;
            application.id = root_;
            application.role = "application";
            return application;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            WaitCeiling::Reached("the accessibility tree to show the program", timeout);
            return Accessible();
        }
        std::this_thread::sleep_for(kPollStep);
    }
}

std::vector<Accessible> AccessibilityDriver::Search(const std::string& role,
                                                    const std::string& name, bool showing,
                                                    const Accessible& within, bool all) {
    // An empty within searches from the application; while that is not in the tree, the result is
    // empty and no search is sent.
    const int start = within ? within.id : Root();
    if (start < 0)
        return {};
    const Answer answer =
        Ask("{\"op\":\"find\",\"in\":" + std::to_string(start) + ",\"role\":" + Quoted(role) +
            ",\"name\":" + Quoted(name) + ",\"showing\":" + (showing ? "true" : "false") +
            ",\"all\":" + (all ? "true" : "false") + "}");
    return answer.items;
}

Accessible AccessibilityDriver::Find(const std::string& role, const std::string& name, bool showing,
                                     const Accessible& within) {
    // Passing false for all asks for less than the full list; the first item is taken, or an empty
    // Accessible when there is none.
    std::vector<Accessible> found = Search(role, name, showing, within, false);
    return found.empty() ? Accessible() : found.front();
}

std::vector<Accessible> AccessibilityDriver::FindAll(const std::string& role,
                                                     const std::string& name, bool showing,
                                                     const Accessible& within) {
    return Search(role, name, showing, within, true);
}

Accessible AccessibilityDriver::WaitFor(const std::string& role, const std::string& name,
                                        std::chrono::milliseconds timeout, bool showing,
                                        const Accessible& within) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (Accessible found = Find(role, name, showing, within))
            return found;
        if (std::chrono::steady_clock::now() >= deadline) {
            WaitCeiling::Reached("the accessibility tree to show a " + role + " named " + name,
                                 timeout);
            return Accessible();
        }
        std::this_thread::sleep_for(kPollStep);
    }
}

// The result's found stays false for an empty object or a refused request, which tells these apart
// from an object with empty properties.
AccessibleInfo AccessibilityDriver::Info(const Accessible& object) {
    AccessibleInfo info;
    if (!object)
        return info;
    const Answer answer = Ask("{\"op\":\"info\",\"id\":" + std::to_string(object.id) + "}");
    if (!answer.ok)
        return info;
    info.found = true;
    for (const auto& [key, value] : answer.fields) {
        if (key == "role")
            info.role = value;
        else if (key == "name")
            info.name = value;
        else if (key == "description")
            info.description = value;
        else if (key == "states")
            info.states = Split(value, ',');
        else if (key == "actions")
            info.actions = Split(value, ',');
        else if (key == "children")
            info.children = std::stoi(value);
        else if (key == "extents") {
            // Anything but exactly four numbers leaves the extents at their default.
            const std::vector<std::string> numbers = Split(value, ',');
            if (numbers.size() == 4)
                info.extents = Rect{std::stoi(numbers[0]), std::stoi(numbers[1]),
                                    std::stoi(numbers[2]), std::stoi(numbers[3])};
        } else if (key == "text") {
            // Set by the field's presence, not its content, so an object with an empty text still
            // counts as having one.
            info.hasText = true;
            info.text = value;
        } else if (key.rfind("value.", 0) == 0) {
            // Any key starting with "value." comes here, and its value must be a number, as it is
            // converted before the key is told apart.
            info.hasValue = true;
            const double number = std::stod(value);
            if (key == "value.current")
                info.current = number;
            else if (key == "value.minimum")
                info.minimum = number;
            else if (key == "value.maximum")
                info.maximum = number;
        }
    }
    return info;
}

bool AccessibilityDriver::WaitUntil(const Accessible& object,
                                    const std::function<bool(const AccessibleInfo&)>& met,
                                    std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The object is read afresh each time round, and met sees only information that was found;
        // it may be called many times.
        const AccessibleInfo info = Info(object);
        if (info.found && met(info))
            return true;
        if (std::chrono::steady_clock::now() >= deadline) {
            WaitCeiling::Reached("the accessibility tree's object " + std::to_string(object.id) +
                                     " to hold what a step waits for",
                                 timeout);
            return false;
        }
        std::this_thread::sleep_for(kPollStep);
    }
}

std::vector<Accessible> AccessibilityDriver::Children(const Accessible& object) {
    if (!object)
        return {};
    // An object without children and a failed request both give an empty list.
    return Ask("{\"op\":\"children\",\"id\":" + std::to_string(object.id) + "}").items;
}

bool AccessibilityDriver::Do(const Accessible& object, const std::string& action) {
    return object && Ask("{\"op\":\"do\",\"id\":" + std::to_string(object.id) +
                         ",\"action\":" + Quoted(action) + "}")
                         .ok;
}

bool AccessibilityDriver::Focus(const Accessible& object) {
    return object && Ask("{\"op\":\"focus\",\"id\":" + std::to_string(object.id) + "}").ok;
}

bool AccessibilityDriver::SetValue(const Accessible& object, double value) {
    // to_string writes six decimals, so 0.5 is sent as 0.500000 and finer steps are rounded.
    return object && Ask("{\"op\":\"value\",\"id\":" + std::to_string(object.id) +
                         ",\"value\":" + std::to_string(value) + "}")
                         .ok;
}

std::string AccessibilityDriver::Describe(const Accessible& object, int depth) {
    std::ostringstream out;
    // A std::function, because the lambda has to call itself by name. Each object visited costs
    // one question to the helper, so depth also bounds the time taken.
    const std::function<void(const Accessible&, int)> walk = [&](const Accessible& at, int level) {
        for (const Accessible& child : Children(at)) {
            out << std::string(static_cast<std::size_t>(2 * level), ' ') << child.role << " '"
                << child.name << "'";
            if (child.Has("focused"))
                out << " [focused]";
            if (child.Has("selected"))
                out << " [selected]";
            out << "\n";
            // The first level is printed in any case: depths 0 and 1 both list just the direct
            // children, and 2 adds theirs, indented by two spaces.
            if (level + 1 < depth)
                walk(child, level + 1);
        }
    };
    // An empty object stands for the application. The starting object itself gets no line of its
    // own.
    Accessible start = object;
    if (!start) {
        start.id = Root();
        if (start.id < 0)
            return "no application of process " + std::to_string(pid_) + " in the tree";
    }
    walk(start, 0);
    return out.str();
}

} // namespace desktop
