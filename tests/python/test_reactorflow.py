"""The reactorflow module against rflow and against closed forms.

Run with the interpreter the module was built for, PYTHONPATH at the build's python folder,
RF_RFLOW the rflow program and RF_EXAMPLES_DIR the example cases."""

import glob
import json
import math
import os
import subprocess
import sys
import tempfile
import threading
import unittest

import numpy as np

import reactorflow as rf

RFLOW = os.environ["RF_RFLOW"]
EXAMPLES = os.environ["RF_EXAMPLES_DIR"]
PFR = os.path.join(EXAMPLES, "gas_pfr_isothermal.REC")


def rflow(*args, raw=False):
    """rflow's exit status and output; raw: the output as bytes, line ends as written."""
    return subprocess.run([RFLOW, *args], capture_output=True, text=not raw)


class ExamplesEqualRflowRun(unittest.TestCase):
    """For every example: the same outcome, messages, balances and grid as rflow run + table."""

    def test_every_example(self):
        examples = sorted(glob.glob(os.path.join(EXAMPLES, "*.REC")))
        self.assertGreater(len(examples), 10)
        for path in examples:
            with self.subTest(example=os.path.basename(path)), tempfile.TemporaryDirectory() as tmp:
                mine, theirs = os.path.join(tmp, "py"), os.path.join(tmp, "cli")
                results = rf.Case.load(path).run(workdir=mine)
                run = rflow("run", path, "--workdir", theirs, "--json")
                summary = json.loads(run.stdout)
                for key in ("modelTag", "resultRows", "runAborted", "messages", "runError", "balances",
                            "outcome", "reason"):
                    self.assertEqual(results.summary[key], summary[key], key)
                self.assertEqual(results.outcome, summary["outcome"])
                self.assertEqual(results.messages, summary["messages"])
                self.assertEqual(results.balances, summary["balances"])
                self.assertEqual(os.path.basename(results.results_file), os.path.basename(summary["resultsFile"]))
                table = rflow("table", path, "--workdir", theirs, raw=True)
                grid = os.path.join(tmp, "grid.csv")
                results.to_csv(grid)
                with open(grid, "rb") as f:
                    self.assertEqual(f.read(), table.stdout)
                if results.ok:
                    self.assertGreater(len(results), 0)
                    self.assertIn("T, F", results.columns)
                    t = results["T, F"]
                    self.assertEqual(t.dtype, np.float64)
                    self.assertEqual(len(t), len(results))
                    self.assertTrue(np.all(np.isfinite(t)))
                    self.assertEqual(results.units["T, F"], "F")

    def test_the_case_is_not_changed_by_a_run(self):
        case = rf.Case.load(PFR)
        with tempfile.TemporaryDirectory() as tmp:
            before = os.path.join(tmp, "before.REC")
            after = os.path.join(tmp, "after.REC")
            case.save(before)
            first = case.run()
            second = case.run()
            case.save(after)
            with open(before, "rb") as a, open(after, "rb") as b:
                self.assertEqual(a.read(), b.read())
        self.assertEqual(first.rows, second.rows)


class Fields(unittest.TestCase):
    def test_read_set_and_keep_through_a_file(self):
        case = rf.Case.load(PFR)
        case["Inlet_temp"] = 350
        case["rk0(1)"] = 0.25  # names ignore case
        case[" STIO(1, 2) "] = 2
        case["Nc"] = np.int64(2)
        self.assertEqual(case["Inlet_temp"], 350.0)
        self.assertAlmostEqual(case["RK0(1)"], 0.25)
        self.assertIsInstance(case["Nc"], int)
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "changed.REC")
            case.save(path)
            again = rf.Case.load(path)
        for name in ("Inlet_temp", "RK0(1)", "STIO(1, 2)", "Nc"):
            self.assertEqual(again[name], case[name], name)

    def test_bad_names_and_values_raise_value_errors_and_leave_the_case(self):
        bad = [
            ("No_such_field", 1, "No_such_field"),
            ("RK0(0)", 1, "reaction"),
            ("RK0(31)", 1, "reaction"),
            ("RK0", 1, "RK0"),
            ("Inlet_temp(1)", 1, "Inlet_temp"),
            ("Inlet_temp", "hot", "takes a number"),
            ("Inlet_temp", None, "takes a number"),
            ("Inlet_temp", True, "takes a number"),
            ("Inlet_temp", math.nan, "finite"),
            ("Inlet_temp", math.inf, "finite"),
            ("Inlet_temp", 1e40, "Inlet_temp = 1E+40: "),
            ("Nc", 40000, "Nc = 40000: "),
        ]
        case = rf.Case.load(PFR)
        before = {n: case[n] for n in ("Inlet_temp", "Nc")}
        for name, value, part in bad:
            with self.subTest(name=name, value=value):
                with self.assertRaises(ValueError) as raised:
                    case[name] = value
                self.assertIn(part, str(raised.exception))
        self.assertEqual({n: case[n] for n in before}, before)
        with self.assertRaises(ValueError):
            case["No_such_field"]

    def test_the_messages_are_those_of_rflow_sweep(self):
        case = rf.Case.load(PFR)
        with self.assertRaises(ValueError) as raised:
            case["Inlet_temp"] = 1e40
        row = rf.sweep(case, {"Inlet_temp": [1e40]}).rows[0]
        self.assertEqual(row[2], "bad value")
        self.assertEqual(row[3], str(raised.exception))


class FilesAndErrors(unittest.TestCase):
    def test_file_errors_carry_the_engine_message(self):
        with tempfile.TemporaryDirectory() as tmp:
            missing = os.path.join(tmp, "missing.REC")
            with self.assertRaises(rf.ReactorFlowError) as raised:
                rf.Case.load(missing)
            text = str(raised.exception)
            self.assertIn(missing, text)
            cli = rflow("run", missing).stderr.strip()
            self.assertEqual("rflow: " + text, cli)
            with self.assertRaises(rf.ReactorFlowError):
                rf.Case.new().save(os.path.join(tmp, "no", "such", "folder", "x.REC"))

    def test_a_run_that_fails_raises_its_message_when_checked(self):
        case = rf.Case.load(PFR)
        case["H"] = 0
        results = case.run()
        self.assertEqual(results.outcome, "error")
        self.assertTrue(results.reason)
        self.assertIn(results.reason, results.messages)
        with self.assertRaises(rf.ReactorFlowError) as raised:
            case.run(check=True)
        self.assertEqual(str(raised.exception), results.reason)

    def test_new_case_is_what_rflow_new_writes(self):
        with tempfile.TemporaryDirectory() as tmp:
            mine, theirs = os.path.join(tmp, "a.REC"), os.path.join(tmp, "b.REC")
            rf.Case.new().save(mine)
            rflow("new", theirs)
            with open(mine, "rb") as a, open(theirs, "rb") as b:
                self.assertEqual(a.read(), b.read())

    def test_nothing_is_printed(self):
        code = (
            "import reactorflow as rf, tempfile\n"
            "c = rf.Case.load(%r)\n"
            "c.run()\n"
            "c['H'] = 0\n"  # a run-time error in the run
            "r = c.run()\n"
            "assert r.outcome == 'error', r.outcome\n"
            "rf.sweep(c, {'H': [0, 10]}, jobs=2)\n"
            "try:\n"
            "    rf.Case.load('/no/such/case.REC')\n"
            "except rf.ReactorFlowError:\n"
            "    pass\n" % PFR
        )
        p = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertEqual(p.stdout, "")
        self.assertEqual(p.stderr, "")


class Threads(unittest.TestCase):
    def test_runs_on_threads_equal_runs_one_after_another(self):
        temperatures = [250, 300, 350, 400, 450, 500]
        cases = []
        for t in temperatures:
            c = rf.Case.load(PFR)
            c["Inlet_temp"] = t
            cases.append(c)
        alone = [c.run().rows for c in cases]
        side_by_side = [None] * len(cases)
        errors = []

        def run(k):
            try:
                for _ in range(3):
                    side_by_side[k] = cases[k].run().rows
            except Exception as e:  # noqa: BLE001 - reported below
                errors.append(e)

        threads = [threading.Thread(target=run, args=(k,)) for k in range(len(cases))]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        self.assertEqual(errors, [])
        self.assertEqual(side_by_side, alone)
        # Different temperatures give different profiles, so a mix-up would show.
        self.assertEqual(len({str(r) for r in alone}), len(alone))


class Sweeps(unittest.TestCase):
    def test_a_sweep_gives_the_rows_of_rflow_sweep(self):
        case = rf.Case.load(PFR)
        table = rf.sweep(case, {"Inlet_temp": np.linspace(300, 400, 5), "RK0(1)": [0.5, 1.0]}, jobs=3)
        cli = rflow("sweep", PFR, "--set", "Inlet_temp=300:400:4", "--set", "RK0(1)=.5:1:1", "--quiet", raw=True)
        self.assertEqual(cli.returncode, 0, cli.stderr)
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "sweep.csv")
            table.to_csv(path)
            with open(path, "rb") as f:
                self.assertEqual(f.read(), cli.stdout)
        self.assertEqual(len(table), 10)
        np.testing.assert_array_equal(table["Inlet_temp"], np.repeat([300, 325, 350, 375, 400], 2))
        self.assertEqual(list(table["outcome"]), ["ok"] * 10)

    def test_bad_sweeps_say_why(self):
        case = rf.Case.load(PFR)
        for values, part in [({}, "name the fields"), ({"Nope": [1]}, "Nope"), ({"Inlet_temp": []}, "no values"),
                             ({"Inlet_temp": [1], "inlet_temp": [2]}, "twice"),
                             ({"Inlet_temp": ["warm"]}, "takes numbers")]:
            with self.subTest(values=values), self.assertRaises(ValueError) as raised:
                rf.sweep(case, values)
            self.assertIn(part, str(raised.exception))


class Sensitivities(unittest.TestCase):
    def test_python_gives_what_rflow_sensitivity_prints(self):
        case = rf.Case.load(PFR)
        table = case.sensitivity(["RK0(1)", "ERK(1)", "Inlet_temp"], of=["T, F", "A, X"])
        cli = rflow("sensitivity", PFR, "--param", "RK0(1)", "ERK(1)", "Inlet_temp", "--of", "T, F", "A, X",
                    "--json")
        self.assertEqual(cli.returncode, 0, cli.stderr)
        lines = json.loads(cli.stdout)["lines"]
        self.assertEqual(len(table), len(lines))
        for k, line in enumerate(lines):
            self.assertEqual(table.rows[k][0], line["parameter"])
            self.assertEqual(table.rows[k][7], line["note"] or "")
            got = table["coefficient"][k]
            self.assertTrue(math.isnan(got) if line["coefficient"] is None else got == line["coefficient"])

    def test_first_order_tube_built_here_matches_the_closed_form(self):
        # Isothermal A -> B, rate k C_A, in a liquid tube: C = C0 exp(-k tau), marched in H
        # Euler steps as C0 (1 - k tau / H)^H, so d ln C / d ln k = -k tau / (1 - k tau / H)
        # -> -k tau, and d ln X / d ln k = -(C / X) d ln C / d ln k with X = 1 - C / C0.
        case = rf.Case.new()
        for name, value in [("Phase_R", 2), ("rec_type", 1), ("Nc", 2), ("NR", 1), ("STIO(1, 1)", -1),
                            ("STIO(1, 2)", 1), ("order(1, 1)", 1), ("Lm_R(1)", -1), ("RK0(1)", 0.5),
                            ("ERK(1)", 0), ("FeedConc(1, 0)", 1), ("FeedConc(2, 0)", 0), ("Inlet_temp", 77),
                            ("Inlet_press", 14.7), ("Reactor_dia", 1), ("REactor_LENG", 10), ("rEACTOR_Q", 10),
                            ("H", 1000)]:
            case[name] = value
        k_tau = 0.5 * 10 * 3.14 / 4 / (10 / 7.481)
        march = -k_tau / (1 - k_tau / 1000)
        table = case.sensitivity("RK0(1)")
        rows = {q: k for k, q in enumerate(table["quantity"])}
        c = table["outlet"][rows["A,Lbmol/Ft^3"]]
        self.assertAlmostEqual(c, math.exp(-k_tau), delta=2e-3)
        self.assertAlmostEqual(table["coefficient"][rows["A,Lbmol/Ft^3"]], march, delta=2e-3 * abs(march))
        self.assertAlmostEqual(table["coefficient"][rows["A,Lbmol/Ft^3"]], -k_tau, delta=1.5 * k_tau ** 2 / 1000)
        x = table["outlet"][rows["A, X"]]
        self.assertAlmostEqual(table["coefficient"][rows["A, X"]], -c / x * march, delta=2e-3 * abs(march) * c / x)
        self.assertEqual(table["note"][rows["B, X"]], "the outlet is 0: no log derivative")

    def test_sorted_by_magnitude(self):
        table = rf.sensitivity(rf.Case.load(PFR), "RK0(1)", sort=True)
        c = table["coefficient"]
        known = c[~np.isnan(c)]
        self.assertTrue(np.all(np.diff(np.abs(known)) <= 0))
        self.assertTrue(np.all(np.isnan(c[len(known):])))

    def test_an_unknown_column_raises(self):
        with self.assertRaises(rf.ReactorFlowError) as raised:
            rf.sensitivity(rf.Case.load(PFR), "RK0(1)", of="Z, X")
        self.assertIn("no outlet column 'Z, X'", str(raised.exception))


if __name__ == "__main__":
    unittest.main()
