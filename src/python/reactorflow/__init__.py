"""Reactor Flowsheet's engine from Python.

    import reactorflow as rf
    case = rf.Case.load("examples/gas_pfr_isothermal.REC")
    case["Inlet_temp"] = 350
    results = case.run()
    results["T, F"], results.outcome, results.balances
    table = rf.sweep(case, {"Inlet_temp": numpy.linspace(300, 400, 11)}, jobs=4)

Fields go by the names the case record uses ("Inlet_temp", "RK0(1)", "STIO(2, 3)"), as
`rflow sweep --set` knows them; a name, index or value the field cannot take raises
ValueError.  Case files that cannot be read or written raise ReactorFlowError with the
program's message.  Every run works on a copy of the case in a folder of its own and
releases the GIL, so runs of different cases may go side by side on threads.
"""

import csv
import io
import itertools
import json
import math
import os
import tempfile
from concurrent.futures import ThreadPoolExecutor

import numpy as np

from . import _core
from ._core import ReactorFlowError

__all__ = ["Case", "Results", "Table", "ReactorFlowError", "FitResult", "sweep", "sensitivity", "fit",
           "field_names"]

MAX_SWEEP_POINTS = 1000000
SENSITIVITY_STEP = 1e-3


def field_names():
    """The names of the case record's numeric fields (indices go in brackets)."""
    return list(_core.field_names())


def _number(cell):
    if cell is None:
        return math.nan
    if isinstance(cell, (int, float)):
        return float(cell)
    text = cell.strip()
    if text == "":
        return math.nan
    return float(text)


class Table:
    """Named columns of equal length.  table[name] gives a column as a numpy array (float
    for a column of numbers, blanks as nan; else an array of texts); table.rows the cells
    as the engine wrote them."""

    def __init__(self, columns, rows):
        self._columns = list(columns)
        self._rows = [list(r) + [""] * (len(self._columns) - len(r)) for r in rows]

    @property
    def columns(self):
        return list(self._columns)

    @property
    def rows(self):
        return [list(r) for r in self._rows]

    @property
    def units(self):
        """Each column's unit, the part of its heading after the last comma ("T, F" -> "F")."""
        return {c: (c.rsplit(",", 1)[1].strip() if "," in c else "") for c in self._columns}

    def __len__(self):
        return len(self._rows)

    def __contains__(self, name):
        return self._index(name, required=False) is not None

    def __iter__(self):
        return iter(self._columns)

    def _index(self, name, required=True):
        if name in self._columns:
            return self._columns.index(name)
        folded = [c.casefold() for c in self._columns]
        if isinstance(name, str) and name.casefold() in folded:
            return folded.index(name.casefold())
        if required:
            raise KeyError("no column %r; the columns are %s" % (name, ", ".join(repr(c) for c in self._columns)))
        return None

    def __getitem__(self, name):
        k = self._index(name)
        cells = [r[k] for r in self._rows]
        try:
            return np.array([_number(c) for c in cells], dtype=float)
        except (TypeError, ValueError):
            return np.array(["" if c is None else str(c) for c in cells], dtype=object)

    def _text(self, cell):
        if cell is None:
            return ""
        if isinstance(cell, float):
            return "" if math.isnan(cell) else repr(cell)
        return str(cell)

    def to_csv(self, path):
        """Writes the heading row and the rows as CSV (CRLF line ends, as rflow sweep)."""
        with open(path, "w", newline="") as f:
            f.write(self._csv_text())

    def _csv_text(self):
        out = io.StringIO()
        w = csv.writer(out, lineterminator="\r\n")  # RFC 4180, as rflow writes its CSV
        w.writerow(self._columns)
        for r in self._rows:
            w.writerow([self._text(c) for c in r])
        return out.getvalue()

    def __repr__(self):
        return "<%s: %d rows, columns %s>" % (type(self).__name__, len(self), self._columns)


class Results(Table):
    """One run: the results grid's columns (results["T, F"]), how the run ended and what it
    showed."""

    def __init__(self, raw):
        summary = json.loads(raw["summary"])
        self._grid_text = raw["grid"]
        rows = list(csv.reader(io.StringIO(self._grid_text)))
        super().__init__(rows[0] if rows else [], rows[1:])
        self.outcome = summary["outcome"]  # "completed", "stopped", "refused", "error" or "no model"
        self.reason = summary["reason"]  # the message behind an outcome other than "completed"
        self.messages = summary["messages"]  # every message the run showed
        self.balances = summary["balances"]  # closures of the mole, phase and energy balances
        self.model_tag = summary["modelTag"]
        self.result_rows = summary["resultRows"]
        self.run_error = summary["runError"]  # number of a run-time error reported, or None
        self.results_file = summary["resultsFile"]
        self.grid_message = raw["grid_message"]
        self.summary = summary  # the object `rflow run --json` prints

    @property
    def ok(self):
        return self.outcome == "completed"

    def to_csv(self, path):
        """Writes the grid as `rflow table` prints it."""
        with open(path, "w", newline="") as f:
            f.write(self._grid_text)

    def __repr__(self):
        return "<Results %s: %s, %d rows>" % (self.model_tag, self.outcome, len(self))


class Case:
    """A case record.  Case.load(path) or Case.new(); case["Inlet_temp"] reads and sets a field."""

    def __init__(self, _data=None):
        self._data = _data if _data is not None else _core.new_case()

    @classmethod
    def new(cls):
        """The case as the program has it after start-up and File > New."""
        return cls(_core.new_case())

    @classmethod
    def load(cls, path):
        return cls(_core.load_case(os.fspath(path)))

    def save(self, path):
        self._data.save(os.fspath(path))

    @property
    def path(self):
        """The file the case was last read from or saved to."""
        return self._data.path

    def copy(self):
        return Case(self._data.copy())

    def __getitem__(self, name):
        return self._data.get(name)

    def __setitem__(self, name, value):
        if isinstance(value, np.generic):
            value = value.item()
        self._data.set(name, value)

    def run(self, workdir=None, check=False):
        """Runs the case's model; the results file goes to workdir (kept) or to a temporary
        folder (removed).  The case itself is not changed.  A run that does not complete is
        a Results with its outcome and reason; with check=True it raises ReactorFlowError
        with the message behind it instead."""
        results = Results(_core.run(self._data, None if workdir is None else os.fspath(workdir)))
        if check and not results.ok:
            raise ReactorFlowError(results.reason or "the run ended '%s'" % results.outcome)
        return results

    def sensitivity(self, params, of=None, workdir=None, sort=False):
        return sensitivity(self, params, of=of, workdir=workdir, sort=sort)

    def fit(self, data_csv_path, params, jobs=0, max_evaluations=400, workdir=None):
        return fit(self, data_csv_path, params, jobs=jobs, max_evaluations=max_evaluations, workdir=workdir)

    def __repr__(self):
        return "<Case %s>" % (self.path or "(new)")


def _points(values):
    if not isinstance(values, dict) or not values:
        raise ValueError("name the fields to sweep: {\"Inlet_temp\": numpy.linspace(300, 400, 11)}")
    names = list(values)
    seen = {}
    axes = []
    for name in names:
        if not isinstance(name, str):
            raise ValueError("field names are texts, not %r" % (name,))
        _core.new_case().get(name)  # a name the record does not know raises ValueError here
        key = name.replace(" ", "").casefold()
        if key in seen:
            raise ValueError("%s is swept twice (%s)" % (name, seen[key]))
        seen[key] = name
        try:
            axis = np.atleast_1d(np.asarray(values[name], dtype=float)).ravel()
        except (TypeError, ValueError):
            raise ValueError("%s takes numbers, not %r" % (name, values[name])) from None
        if axis.size == 0:
            raise ValueError("%s has no values" % name)
        axes.append(axis.tolist())
    count = 1
    for a in axes:
        count *= len(a)
    if count > MAX_SWEEP_POINTS:
        raise ValueError("the sweep has more than %d points; split it into several sweeps" % MAX_SWEEP_POINTS)
    return names, [list(p) for p in itertools.product(*axes)]


def sweep(case, values, jobs=None, workdir=None, keep_results=False):
    """Runs the case at every combination of the values given per field (the first field
    varies slowest) and returns a Table with one row per run: "point", the fields as
    stored, "outcome", "message" and the outlet columns, as `rflow sweep` writes them.
    jobs: runs side by side (default: one per processor)."""
    names, points = _points(values)
    base = case._data.copy()  # no one changes this while the runs read it
    headings, species = _core.sweep_columns(base, names, points)
    jobs = int(jobs) if jobs is not None else (os.cpu_count() or 1)
    if jobs < 1:
        raise ValueError("jobs must be at least 1, not %d" % jobs)

    def sweep_in(folder):
        def point(p):
            return _core.sweep_point(base, names, points[p - 1], p, folder, species, keep_results)

        with ThreadPoolExecutor(max_workers=min(jobs, len(points))) as pool:
            return list(pool.map(point, range(1, len(points) + 1)))

    if workdir is not None:
        rows = sweep_in(os.fspath(workdir))
    else:
        with tempfile.TemporaryDirectory(prefix="reactorflow-sweep-") as folder:
            rows = sweep_in(folder)
    return Table(headings, rows)


def sensitivity(case, params, of=None, workdir=None, sort=False, step=SENSITIVITY_STEP):
    """Normalized sensitivity coefficients d ln(outlet) / d ln(parameter) by central
    differences (relative step 1e-3): a Table with "parameter", "value", "quantity",
    "outlet", "coefficient", "half_step" (the same with half the step), "error" (their
    difference) and "note" (why a row has no coefficient: a parameter or outlet at 0).
    of: outlet columns ("A, X", "T, F"); default every one.  sort: largest |coefficient| first."""
    if isinstance(params, str):
        params = [params]
    if isinstance(of, str):
        of = [of]
    report = json.loads(_core.sensitivity(case._data, list(params), list(of or []),
                                          None if workdir is None else os.fspath(workdir), float(step)))
    if not report["ok"]:
        raise ReactorFlowError(report["message"])
    lines = report["lines"]
    if sort:
        with_value = [l for l in lines if l["coefficient"] is not None]
        without = [l for l in lines if l["coefficient"] is None]
        lines = sorted(with_value, key=lambda l: -abs(l["coefficient"])) + without
    columns = ["parameter", "value", "quantity", "outlet", "coefficient", "half_step", "error", "note"]
    keys = ["parameter", "value", "quantity", "outlet", "coefficient", "halfStep", "error", "note"]
    rows = [[l[k] if l[k] is not None else (math.nan if k not in ("note",) else "") for k in keys] for l in lines]
    return Table(columns, rows)


def _nan(v):
    return math.nan if v is None else v


class FitResult:
    """The fit of a case's fields to measured data, as `rflow fit` reports it.

    values, std_errors: {field name: number} in the order the parameters were given (a
    standard error of nan: the data do not determine it); correlation: a numpy matrix in
    that order (nan where not determined); undetermined: which parameters the data cannot
    tell apart ("" when all are determined); ssr, start_ssr: weighted residual sums of
    squares at the fitted and the starting values; measurements, dof, iterations, runs;
    points: one dict per measured value (line, heading, measured, fitted, sd); notes: trial
    points that failed, the solver's end; report: the text `rflow fit` prints; parity_svg,
    residual_svg: the plots.  apply() gives a copy of the case with the fitted values; the
    case fitted is never changed."""

    def __init__(self, case, params, raw):
        self._case = case._data.copy()
        self._params = list(params)
        j = json.loads(raw["json"])
        self.json = j
        self.report = raw["text"]
        self.parity_svg = raw["parity_svg"]
        self.residual_svg = raw["residual_svg"]
        self.names = [p["name"] for p in j["parameters"]]
        self.start = {p["name"]: _nan(p["start"]) for p in j["parameters"]}
        self.values = {p["name"]: _nan(p["value"]) for p in j["parameters"]}
        self.std_errors = {p["name"]: _nan(p["stdError"]) for p in j["parameters"]}
        self.correlation = np.array([[_nan(v) for v in row] for row in j["correlation"]], dtype=float)
        self.undetermined = j["undetermined"] or ""
        self.ssr = _nan(j["ssr"])
        self.start_ssr = _nan(j["startSsr"])
        self.measurements = j["measurements"]
        self.dof = j["dof"]
        self.iterations = j["iterations"]
        self.runs = j["runs"]
        self.notes = list(j["notes"])
        self.points = [dict(p, measured=_nan(p["measured"]), fitted=_nan(p["fitted"]), sd=_nan(p["sd"]))
                       for p in j["points"]]

    def apply(self):
        """A copy of the fitted case with the fitted values stored in it."""
        return Case(_core.apply_fit(self._case, self._params, [self.values[n] for n in self.names]))

    def __repr__(self):
        return "<FitResult %s, ssr %g>" % (", ".join("%s=%g" % kv for kv in self.values.items()), self.ssr)


def fit(case, data_csv_path, params, jobs=0, max_evaluations=400, workdir=None):
    """Fits case fields (rate constants, activation energies, orders, equilibrium constants)
    to measured outlets by weighted least squares, as `rflow fit` does.  data_csv_path: the
    CSV of measured runs (condition columns named like case fields, measured columns like
    the results grid's headings, optional weight, sd, sd(HEADING)).  params: field names with
    optional bounds, ["RK0(1)", "ERK(1)=5000:60000"].  jobs: runs side by side (0: one per
    processor).  Returns a FitResult.  A data file or parameter the case cannot use raises
    ValueError with the reason; a fit that fails raises ReactorFlowError."""
    if isinstance(params, str):
        params = [params]
    params = [str(p) for p in params]
    raw = _core.fit(case._data, os.fspath(data_csv_path), params, int(jobs), int(max_evaluations),
                    None if workdir is None else os.fspath(workdir))
    result = FitResult(case, params, raw)
    if not result.json["ok"]:
        raise ReactorFlowError(result.json["message"] or "the fit failed")
    return result
