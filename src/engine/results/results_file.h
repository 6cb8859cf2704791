#pragma once
// Reading a model's results file back: records of X, T(1), P(1) and one (value, conversion)
// pair per species.  The numbers are taken in order whatever the line breaks; commas,
// blanks, tabs and line ends all separate them.  Numbers are in the file form (".5",
// "-.25", "1.5E-05").

#include <string>
#include <vector>

namespace rf {

struct ResultsRecord {
    float x = 0, t = 0, p = 0;
    std::vector<float> value;       // species 1..n at index 0..n-1
    std::vector<float> conversion;
};

struct ResultsFileContents {
    bool opened = false;            // false: the file could not be opened
    std::string why;                // why it could not be read, when it exists but was refused
    std::vector<ResultsRecord> records;
    bool truncated = false;         // numbers left over that do not make a whole record
    bool damaged = false;           // an item that is not a number, or out of 32-bit range
    int damagedAtRecord = 0;        // 1-based record in which the bad item stands
};

// Reads whole records of n species from the file at `path`, at most maxRecords of them
// (a negative maxRecords takes all).  Never throws; what went wrong is in the result.
ResultsFileContents ReadResultsFile(const std::string& path, int n, int maxRecords = -1);

// The same from text already in memory.
ResultsFileContents ParseResultsText(const std::string& text, int n, int maxRecords = -1);

}  // namespace rf
