#pragma once
// CSV text as RFC 4180 has it: fields separated by commas, records ended by CRLF, a
// field holding a comma, a double quote or a line break enclosed in double quotes with
// its quotes doubled.  Used by the results exports and the parameter sweeps.

#include <string>
#include <string_view>
#include <vector>

namespace rf {

// One field, quoted when it must be.
std::string CsvField(std::string_view text);

// One record: the fields joined by commas, ended by CRLF.
std::string CsvRecord(const std::vector<std::string>& fields);

// Splits CSV text into records of fields.  Accepts CRLF or LF line ends; a quoted field
// may hold line breaks.  A final line break does not start an empty record.  Returns
// false (and what was read so far) when a quoted field is never closed.
bool ParseCsv(std::string_view text, std::vector<std::vector<std::string>>& records);

}  // namespace rf
