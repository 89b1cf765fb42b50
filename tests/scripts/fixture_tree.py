"""What the check scripts' case tests share: a small tree written for one case, and the verdict
on a check's run over it."""

import os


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
