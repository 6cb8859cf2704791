#pragma once
// What a person at the screen is shown of one run.  A model whose rate routine keeps its
// own trap goes on marching after a fault, so a bad case can report the same fault at every
// step: tens of thousands of message boxes, each waiting for OK.  This stands between the
// run and the screen: each text is shown at most `perText` times and at most `inAll`
// messages in one run; the rest are counted, and ShowHeldBack() names them once the run
// is over.  The run itself, its log and its results file are untouched.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "case/messages.h"

namespace rf {

class ShownMessages final : public Messages {
public:
    static constexpr int kPerText = 3;
    static constexpr int kInAll = 30;

    explicit ShownMessages(Messages& screen, int perText = kPerText, int inAll = kInAll)
        : screen_(screen), perText_(perText), inAll_(inAll) {}

    void Show(const std::string& text, const std::string& title, MessageIcon icon) override;
    void Beep() override;
    void Report(const RunEvent& event) override;

    // Messages counted but not shown.
    long HeldBack() const { return heldBack_; }
    // One message naming what was held back and how often; nothing when every message was
    // shown.  The counts start again afterwards.
    void ShowHeldBack();

private:
    struct Seen {
        std::string text;
        long times = 0;     // how often it came
        long notShown = 0;  // how many of those were held back
    };
    // Counts the text; true when it may go to the screen.
    bool Admit(const std::string& text);

    Messages& screen_;
    int perText_;
    int inAll_;
    int shown_ = 0;
    long heldBack_ = 0;
    std::vector<Seen> seen_;  // in order of first appearance
    std::unordered_map<std::string, std::size_t> index_;  // text -> its place in seen_
};

}  // namespace rf
