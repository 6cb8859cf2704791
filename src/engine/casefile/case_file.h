#pragma once
// Case files (".REC"): a fixed order of items, 1,754 CRLF lines, no header.

#include "case/case_data.h"
#include "case/messages.h"

namespace rf {

// Writes the saved part of the case to c.CaseFilePath.  A blank path shows
// "A FILE NAME DOES NOT EXIST, USE FILE/SAVE AS MENU OPTION" and writes nothing.
// The text goes to a temporary file beside the target, which is then renamed over it,
// so a failed save never damages the previous file.  File faults throw RunError, with the
// path and the reason in its detail.
void Write_Data(const CaseData& c, Messages& ui);

// Reads the case from c.CaseFilePath.  The file may end early at a group boundary after
// the fixed part; groups not present keep their values.  A file that fails part-way
// (cut short inside the fixed part or a group, a non-number where a number belongs)
// throws RunError and leaves the case exactly as it was; the error's detail says where:
// "line 412, item 3 (STIO(10, 4)): 'abc' is not a number".  LF-only files are accepted.
void Read_Data(CaseData& c);

// The case file text itself (CRLF lines), as Write_Data writes it.
std::string CaseFileText(const CaseData& c);

// Reads case file text into c (same rules as Read_Data, c untouched on failure).
void ReadCaseText(CaseData& c, const std::string& text);

// True when the file can be opened for reading (surrounding blanks and a trailing
// path separator ignored; never throws).
bool FileExists(const std::string& strPathName);

}  // namespace rf
