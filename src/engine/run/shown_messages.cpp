#include "run/shown_messages.h"

namespace rf {

namespace {

// Texts named one by one in the held-back message; the rest are summed up.
constexpr std::size_t kNamed = 6;

std::string FirstLine(const std::string& text) {
    const std::size_t end = text.find('\n');
    return end == std::string::npos ? text : text.substr(0, end) + " ...";
}

std::string Times(long n) { return n == 1 ? "once" : std::to_string(n) + " times"; }

}  // namespace

bool ShownMessages::Admit(const std::string& text) {
    // A march may give a text of its own at every step (its position in it), so texts are
    // found through an index rather than by walking the list.
    const auto [slot, added] = index_.try_emplace(text, seen_.size());
    if (added) seen_.push_back({text});
    Seen& entry = seen_[slot->second];
    ++entry.times;
    if (entry.times > perText_ || shown_ >= inAll_) {
        ++entry.notShown;
        ++heldBack_;
        return false;
    }
    ++shown_;
    return true;
}

void ShownMessages::Show(const std::string& text, const std::string& title, MessageIcon icon) {
    if (Admit(text)) screen_.Show(text, title, icon);
}

void ShownMessages::Report(const RunEvent& event) {
    if (Admit(event.text)) screen_.Report(event);
}

void ShownMessages::Beep() {
    // Once messages are held back, so are the beeps that go with them.
    if (heldBack_ == 0) screen_.Beep();
}

void ShownMessages::ShowHeldBack() {
    if (heldBack_ > 0) {
        std::string text = std::to_string(heldBack_) + (heldBack_ == 1 ? " message" : " messages") +
                           " of this run were not shown (the same message is shown at most " +
                           std::to_string(perText_) + " times, and at most " + std::to_string(inAll_) +
                           " messages in all):";
        std::size_t named = 0;
        long others = 0;
        for (const Seen& s : seen_) {
            if (s.notShown == 0) continue;
            if (named < kNamed) {
                text += "\n" + FirstLine(s.text) + " - " + Times(s.notShown) + " more";
                ++named;
            } else {
                others += s.notShown;
            }
        }
        if (others > 0) text += "\nother messages - " + Times(others);
        screen_.Show(text, "", MessageIcon::Warning);
    }
    seen_.clear();
    index_.clear();
    shown_ = 0;
    heldBack_ = 0;
}

}  // namespace rf
