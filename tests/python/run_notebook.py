"""Executes a notebook headless, as `jupyter nbconvert --execute` does, and fails when a cell
raises.  Without nbconvert the notebook's code cells run in order as one script.

    run_notebook.py NOTEBOOK"""

import json
import os
import sys
import tempfile


def main(path):
    folder = os.path.dirname(os.path.abspath(path))
    try:
        import nbformat
        from nbconvert.preprocessors import ExecutePreprocessor
    except ImportError:
        with open(path) as f:
            cells = json.load(f)["cells"]
        code = "\n".join("".join(c["source"]) for c in cells if c["cell_type"] == "code")
        os.chdir(folder)
        os.environ.setdefault("MPLBACKEND", "Agg")
        exec(compile(code, path, "exec"), {"__name__": "__main__"})
        return 0
    nb = nbformat.read(path, as_version=4)
    # The kernel is this interpreter (the one the module was built for), not whatever
    # interpreter the installed "python3" kernel would start.
    ep = ExecutePreprocessor(timeout=600, kernel_name="python3")
    with tempfile.TemporaryDirectory() as tmp:
        os.environ.setdefault("MPLCONFIGDIR", tmp)
        ep.preprocess(nb, {"metadata": {"path": folder}})
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
