"""reactorflow.fit against `rflow fit --json`, against the Arrhenius line through the same
points, and its refusals against rflow's messages.

Run as test_reactorflow.py is: PYTHONPATH at the build's python folder, RF_RFLOW the rflow
program and RF_EXAMPLES_DIR the example cases."""

import json
import math
import os
import subprocess
import tempfile
import unittest

import reactorflow as rf

RFLOW = os.environ["RF_RFLOW"]
EXAMPLES = os.environ["RF_EXAMPLES_DIR"]
CASE = os.path.join(EXAMPLES, "fit", "n2o5_batch.REC")
DATA = os.path.join(EXAMPLES, "fit", "n2o5_measured.csv")


def arrhenius_line_e(path):
    """E (BTU/lbmol) of the least-squares line through ln k against 1 / T (R), with
    k = -ln(1 - X) / t for an isothermal first-order batch."""
    import csv
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    u = [1 / (float(r["Inlet_temp"]) + 460) for r in rows]
    v = [math.log(-math.log(1 - float(r["A, X"])) / float(r["ReactionTime"])) for r in rows]
    n, su, sv = len(u), sum(u), sum(v)
    slope = (n * sum(a * b for a, b in zip(u, v)) - su * sv) / (n * sum(a * a for a in u) - su * su)
    return -slope * 1.987


class FitEqualsRflowFit(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.case = rf.Case.load(CASE)
        cls.result = rf.fit(cls.case, DATA, ["RK0(1)", "ERK(1)"], jobs=2)
        p = subprocess.run([RFLOW, "fit", CASE, "--data", DATA, "--param", "RK0(1)", "--param", "ERK(1)",
                            "--jobs", "2", "--json"], capture_output=True, text=True)
        assert p.returncode == 0, p.stderr
        cls.cli = json.loads(p.stdout)

    def test_same_values_errors_and_sums_as_rflow(self):
        r, cli = self.result, self.cli
        self.assertEqual(r.names, [p["name"] for p in cli["parameters"]])
        for p in cli["parameters"]:
            self.assertAlmostEqual(r.values[p["name"]] / p["value"], 1, places=9)
            self.assertAlmostEqual(r.std_errors[p["name"]] / p["stdError"], 1, places=6)
        self.assertAlmostEqual(r.ssr / cli["ssr"], 1, places=6)
        self.assertEqual((r.dof, r.measurements, len(r.points)), (cli["dof"], cli["measurements"], 5))
        self.assertEqual(r.undetermined, "")
        self.assertEqual(r.correlation.shape, (2, 2))
        self.assertAlmostEqual(r.correlation[0, 1], cli["correlation"][0][1], places=9)
        self.assertIn("ERK(1)", r.report)

    def test_energy_is_that_of_the_arrhenius_line(self):
        # Weighted in X rather than ln k, so within a standard error of the line.
        e, line = self.result.values["ERK(1)"], arrhenius_line_e(DATA)
        self.assertLess(abs(e - line), self.result.std_errors["ERK(1)"], (e, line))

    def test_apply_gives_a_fitted_copy_that_reproduces_the_fitted_points(self):
        fitted = self.result.apply()
        self.assertAlmostEqual(fitted["ERK(1)"] / self.result.values["ERK(1)"], 1, places=6)
        self.assertAlmostEqual(fitted["RK0(1)"] / self.result.values["RK0(1)"], 1, places=6)
        self.assertEqual(self.case["ERK(1)"], rf.Case.load(CASE)["ERK(1)"])  # the case fitted stays
        # The fitted case run at the first measured condition gives the fit's own outlet.
        point = self.result.points[0]
        fitted["Inlet_temp"], fitted["ReactionTime"] = 32, 15000
        results = fitted.run(check=True)
        self.assertAlmostEqual(results["A, X"][-1], point["fitted"], delta=1e-5)
        # ... and the first-order batch's closed form X = 1 - exp(-k t) at that temperature.
        k = fitted["RK0(1)"] * math.exp(-fitted["ERK(1)"] / (1.987 * (32 + 460)))
        self.assertAlmostEqual(results["A, X"][-1], 1 - math.exp(-k * 15000), delta=2e-3)


class FitRefusals(unittest.TestCase):
    """Data or parameters the case cannot use: ValueError with the text rflow gives."""

    CASES = [
        ("a column the case's results lack", 'Inlet_temp,ReactionTime,"Q, X"\n32,15000,0.5\n68,600,0.45\n',
         ["RK0(1)"]),
        ("a cell that is no number", 'Inlet_temp,ReactionTime,"A, X"\n32,15000,abc\n68,600,0.45\n', ["RK0(1)"]),
        ("a field that does not exist", 'Inlet_temp,ReactionTime,"A, X"\n32,15000,0.5\n68,600,0.45\n',
         ["RK0(1)", "NO_SUCH_FIELD"]),
    ]

    def test_each_refusal_says_what_rflow_says(self):
        with tempfile.TemporaryDirectory() as tmp:
            data = os.path.join(tmp, "measured.csv")
            for what, text, params in self.CASES:
                with self.subTest(what):
                    with open(data, "w") as f:
                        f.write(text)
                    args = [RFLOW, "fit", CASE, "--data", data]
                    for p in params:
                        args += ["--param", p]
                    cli = subprocess.run(args, capture_output=True, text=True)
                    self.assertEqual(cli.returncode, 2, cli.stderr)
                    said = cli.stderr.splitlines()[0].removeprefix("rflow fit: ").removeprefix("--param ")
                    with self.assertRaises(ValueError) as raised:
                        rf.fit(rf.Case.load(CASE), data, params)
                    self.assertEqual(str(raised.exception), said)

    def test_a_missing_file_is_an_error_not_a_crash(self):
        with self.assertRaises(rf.ReactorFlowError) as raised:
            rf.fit(rf.Case.load(CASE), "/nonexistent/measured.csv", ["RK0(1)"])
        self.assertIn("/nonexistent/measured.csv", str(raised.exception))


if __name__ == "__main__":
    unittest.main()
