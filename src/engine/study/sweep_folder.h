#pragma once
// A sweep planned into a folder, so that an outside job runner (GNU parallel, a Slurm job
// array) can run its points anywhere the folder is shared, one process per point:
//
//   DIR/sweep.txt       the plan: its id, then one FIELD=FROM:TO:STEPS per line (exact numbers)
//   DIR/base.REC        the case the points start from
//   DIR/columns.csv     the heading row of the merged CSV
//   DIR/manifest.csv    point, case file, swept values and any problem, one line a point
//   DIR/points/N.REC    the case of point N (missing when a value cannot be stored)
//   DIR/rows/N.csv      the plan's id and the row of point N, once it has run
//   DIR/runs/N/         results folder of point N while it runs
//
// Point numbers run from 1.  Rows are written whole (to a temporary name, then renamed),
// so a point that is stopped half-way leaves no row and is reported "not run" on collect.
// Every row carries the id of the plan it was run for, so a row left from another plan (a
// folder copied over, a plan replaced while its points still ran) is never merged.

#include <string>
#include <vector>

#include "case/case_data.h"
#include "study/sweep.h"

namespace rf {

// Writes the plan folder (made when missing).  A folder that already holds a plan is
// refused, unless replace is set: then that plan's files, points, rows and results go
// first (only those; anything else in the folder stays).  Returns an error text, empty on
// success.
std::string WriteSweepFolder(const CaseData& base, const SweepPlan& plan, const std::string& dir,
                             bool replace = false);

// Reads the plan of a folder back, and its id when id is given.  Returns an error text,
// empty on success.
std::string ReadSweepFolderPlan(const std::string& dir, SweepPlan& plan, SweepColumns& columns,
                                std::string* id = nullptr);

struct PlannedPointResult {
    std::string error;  // not empty: no row could be written
    RunKind kind = RunKind::NotRun;
    std::string rowFile;
};

// Runs point p of the folder and writes its row.  keepResults keeps DIR/runs/p/.
PlannedPointResult RunPlannedPoint(const std::string& dir, long long p, bool keepResults);

struct CollectedSweep {
    std::string error;  // not empty: nothing could be collected
    std::string csv;    // heading row and one row a point, in point order
    long long points = 0, ok = 0, notRun = 0;
    long long foreign = 0;  // rows of another plan (counted in notRun too)
};

// Merges the rows of every point; points without a row get a "not run" row.
CollectedSweep CollectSweepFolder(const std::string& dir);

}  // namespace rf
