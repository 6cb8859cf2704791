#pragma once
// How the engine talks to the person: show a message (text, optional title and icon)
// or beep.  The desktop program shows message boxes, rflow prints to stderr/JSON and
// the tests record what would have been shown.

#include <string>
#include <utility>
#include <vector>

namespace rf {

enum class MessageIcon { None, Information, Warning, Critical };

// What a run tells the person.
enum class RunEventKind {
    Fault,    // a run-time error; `number` is its error number
    Refusal,  // input the run will not take: the run stops with RunAborted = -1
    Notice,   // any other message of a run (a negative concentration, a singular matrix ...)
};

struct RunEvent {
    RunEvent() = default;
    RunEvent(RunEventKind kind, int number, std::string text, std::string title = "",
             MessageIcon icon = MessageIcon::None)
        : kind(kind), number(number), text(std::move(text)), title(std::move(title)), icon(icon) {}

    RunEventKind kind = RunEventKind::Notice;
    int number = 0;  // run-time error number of a fault, else 0
    std::string text;
    std::string title;  // empty: the program's own title
    MessageIcon icon = MessageIcon::None;
    // The message ended the run's march early (a negative concentration, a solve that did
    // not finish, the pressure gone): the records written so far are the whole profile.
    bool endsRun = false;
    bool operator==(const RunEvent&) const = default;
};

class Messages {
public:
    virtual ~Messages() = default;
    // An empty title means the program's own title.
    virtual void Show(const std::string& text, const std::string& title = "",
                      MessageIcon icon = MessageIcon::None) = 0;
    virtual void Beep() {}
    // A fault, refusal or notice: shown as its text, like any message; a run log (run/
    // run_log.h) also keeps the event with its kind and number.
    virtual void Report(const RunEvent& event) { Show(event.text, event.title, event.icon); }
};

// Keeps every message; used by tests and by rflow before it prints them.
class RecordingMessages : public Messages {
public:
    struct Entry {
        std::string text, title;
        MessageIcon icon;
    };
    void Show(const std::string& text, const std::string& title, MessageIcon icon) override {
        entries.push_back({text, title, icon});
    }
    void Beep() override { ++beeps; }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e.text);
        return out;
    }
    std::vector<Entry> entries;
    int beeps = 0;
};

}  // namespace rf
