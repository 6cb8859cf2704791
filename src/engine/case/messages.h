#pragma once
// How the engine talks to the person: show a message (text, optional title and icon)
// or beep.  The desktop program shows message boxes, rflow prints to stderr/JSON and
// the tests record what would have been shown.

#include <string>
#include <vector>

namespace rf {

enum class MessageIcon { None, Information, Warning, Critical };

class Messages {
public:
    virtual ~Messages() = default;
    // An empty title means the program's own title.
    virtual void Show(const std::string& text, const std::string& title = "",
                      MessageIcon icon = MessageIcon::None) = 0;
    virtual void Beep() {}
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
