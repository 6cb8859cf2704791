#pragma once
// Pieces the rflow subcommands share.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "case/case_data.h"
#include "case/messages.h"
#include "case/run_errors.h"
#include "casefile/case_file.h"
#include "study/run_summary.h"

namespace rflow {

// Prints every message the engine shows to stderr.
class StderrMessages : public rf::Messages {
public:
    void Show(const std::string& text, const std::string& title, rf::MessageIcon) override {
        std::cerr << (title.empty() ? "" : title + ": ") << text << "\n";
        shown.push_back(text);
    }
    std::vector<std::string> shown;
};

// The message of a raised error on one line: the program's message, then the detail.
inline std::string OneLine(const rf::RunError& e) {
    std::string text = rf::RunErrorMessage(e);
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at))
        text.replace(at, 1, " - ");
    return text;
}

// A text as a JSON string.
inline std::string JsonString(const std::string& s) { return rf::JsonText(s); }

// A fresh case as the program has it after start-up.
inline std::unique_ptr<rf::CaseData> StartupCase() {
    auto c = std::make_unique<rf::CaseData>();
    rf::SetStartupValues(*c);
    return c;
}

// Loads CASE into a start-up case; prints the error and returns nullptr on failure.
inline std::unique_ptr<rf::CaseData> LoadCase(const std::string& path) {
    auto c = StartupCase();
    c->CaseFilePath = path;
    try {
        rf::Read_Data(*c);
    } catch (const rf::RunError& e) {
        std::cerr << "rflow: cannot read case file '" << path << "': " << OneLine(e) << "\n";
        return nullptr;
    }
    return c;
}

// Writes the case to path; prints the error and returns false on failure.
inline bool SaveCase(rf::CaseData& c, const std::string& path) {
    c.CaseFilePath = path;
    StderrMessages ui;
    try {
        rf::Write_Data(c, ui);
    } catch (const rf::RunError& e) {
        std::cerr << "rflow: cannot write '" << path << "': " << OneLine(e) << "\n";
        return false;
    }
    return ui.shown.empty();
}

}  // namespace rflow
