"""What the check scripts' case tests share: their command line, a small tree written for one
case, and the verdict on a check's run over it."""

import os
import sys


def write_tree(root, files):
    """Writes `files` ({path: text}) under `root`."""
    for path, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as file:
            file.write(text)


def verdict(name, result, expected_code, expected_lines):
    """0 when the run exited with `expected_code` and its output holds every expected line;
    otherwise prints what differs and returns 1."""
    output = result.stdout + result.stderr
    failures = []
    if result.returncode != expected_code:
        failures.append(f"exit code {result.returncode}, expected {expected_code}")
    for line in expected_lines:
        if line not in output:
            failures.append(f"missing from the output: {line}")
    if failures:
        print(f"case {name}:\n  " + "\n  ".join(failures) + "\n-- output:\n" + output)
        return 1
    return 0


def case_main(cases, run_case, run):
    """The command line of a case test: CHECK list (the case names), CHECK tree [ARGS...] (the
    check run by `run` on the repository holding CHECK), or CHECK CASE (one case)."""
    check, what = sys.argv[1], sys.argv[2]
    if what == "list":
        print(";".join(cases))
        return 0
    if what == "tree":
        result = run(check, os.path.dirname(os.path.dirname(os.path.abspath(check))), *sys.argv[3:])
        print(result.stdout + result.stderr)
        return result.returncode
    return run_case(check, what)
