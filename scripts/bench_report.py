"""Prints the benchmark figures from a folder of Google Benchmark JSON files, one line per
figure, with the ratio against the bare counterpart where one exists."""
import json
import pathlib
import re
import sys

UNIT = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}  # to milliseconds


def load(folder):
    runs = {}
    for path in sorted(pathlib.Path(folder).glob("*.json")):
        try:
            data = json.loads(path.read_text())
        except ValueError:
            continue
        for b in data.get("benchmarks", []):
            if b.get("run_type") == "aggregate":
                continue
            b["_bench"] = path.stem
            # "BM_LaunchGame/iterations:7/manual_time" is found as "BM_LaunchGame".
            runs[re.sub(r"/(iterations:\d+|manual_time)", "", b["name"])] = b
    return runs


def ms(b, key):
    return b[key] * UNIT[b.get("time_unit", "ns")]


def fmt_ms(value):
    if value >= 100:
        return f"{value:.0f} ms"
    if value >= 1:
        return f"{value:.2f} ms"
    if value >= 0.01:
        return f"{value * 1e3:.1f} us"
    return f"{value * 1e6:.0f} ns"


# (figure, game benchmark, bare benchmark, how to read the value, unit formatter)
FIGURES = [
    ("launch to the first drawn frame, CPU", "BM_LaunchGame", "BM_LaunchBareSdl",
     lambda b: b["cpu_ms"], fmt_ms),
    ("peak memory of that run", "BM_LaunchGame", "BM_LaunchBareSdl",
     lambda b: b["peak_rss_MB"], lambda v: f"{v:.1f} MiB"),
    ("headless frame of the menu, CPU", "BM_MenuFrame", "BM_MenuFrameBareSdl",
     lambda b: ms(b, "cpu_time"), fmt_ms),
    ("headless frame of a run, CPU", "BM_RunFrame", "BM_RunFrameBareSdl",
     lambda b: ms(b, "cpu_time"), fmt_ms),
    ("SendRequest round trip, wall", "BM_SendRequest", "BM_BareCurlRequest",
     lambda b: ms(b, "real_time"), fmt_ms),
    ("frames from a request to its completion at 60 fps", "BM_SendRequestFramesAt60Fps", None,
     lambda b: b["frames"], lambda v: f"{v:.2f} frames"),
    ("DataSave set", "BM_DataSaveSetString", "BM_BareAesEncrypt",
     lambda b: ms(b, "cpu_time"), fmt_ms),
]


def main(folder):
    runs = load(folder)
    lines = []
    used = set()
    for figure, game, bare, value, unit in FIGURES:
        used.update({game, bare})
        g = runs.get(game)
        if g is None or g.get("error_occurred"):
            lines.append(f"{figure}: not measured ({game} failed or missing)")
            continue
        gv = value(g)
        if bare is None:
            lines.append(f"{figure}: {unit(gv)}")
            continue
        c = runs.get(bare)
        if c is None or c.get("error_occurred"):
            lines.append(f"{figure}: {unit(gv)}; bare: not measured")
            continue
        cv = value(c)
        ratio = gv / cv if cv else float("inf")
        lines.append(f"{figure}: {unit(gv)}; bare: {unit(cv)}; ratio {ratio:.2f}x")
    long_run = runs.get("BM_LongRunMemory")
    if long_run and not long_run.get("error_occurred"):
        one, thirty = long_run["heap_1min_MB"], long_run["heap_30min_MB"]
        lines.append(f"heap after 30 simulated minutes of a run: {thirty:.2f} MB; after one: "
                     f"{one:.2f} MB; ratio {thirty / one:.2f}x")
        used.add("BM_LongRunMemory")
    lines.append("-- every other benchmark (CPU per iteration):")
    for name, b in runs.items():
        if name in used:
            continue
        if b.get("error_occurred"):
            lines.append(f"{b['_bench']} {b['name']}: failed ({b.get('error_message', '')})")
            continue
        lines.append(f"{b['_bench']} {b['name']}: {fmt_ms(ms(b, 'cpu_time'))}")
    print("\n".join(lines))


if __name__ == "__main__":
    main(sys.argv[1])
