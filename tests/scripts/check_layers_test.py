#!/usr/bin/env python3
"""Runs scripts/check_layers on a small tree built for one case and checks its verdict.

Usage: check_layers_test.py CHECK_LAYERS CASE      (CASE: a name from CASES, or "list")
       check_layers_test.py CHECK_LAYERS tree GRAPH  (the repository's own tree)
"""

import os
import subprocess
import sys
import tempfile

from fixture_tree import case_main, verdict, write_tree

# engine_a <- engine_b <- game_c, a layer over both engine modules, and a program on game_c.
GRAPH = """\
engine_a engine/a
engine_b engine/b engine_a
engine - engine_a engine_b
game_c game/c engine Threads::Threads
tool app game_c
"""

CLEAN = {
    "engine/a/a.h": "#pragma once\n#include <vector>\n",
    "engine/a/a.cpp": '#include "engine/a/a.h"\n#include "a.h"\n',
    "engine/b/b.h": '#pragma once\n#include "engine/a/a.h"\n',
    "engine/b/b.cpp": '#include "engine/b/b.h"\n#include "generated/none.h"\n',
    # engine_a only through the layer and engine_b: allowed.
    "game/c/c.cpp": '#include "engine/a/a.h"\n#include "engine/b/b.h"\n',
    "app/main.cpp": '#include "game/c/c.h"\n#include "engine/a/a.h"\n',
    "game/c/c.h": "#pragma once\n",
}

# name: (files added to or replacing the clean tree, graph, exit code, lines the output
# must hold)
CASES = {
    "clean": ({}, GRAPH, 0, ["5 modules keep their layers"]),
    "upward_include": (
        {"engine/a/a.cpp": '#include "engine/a/a.h"\n\n  #  include "engine/b/b.h"\n'},
        GRAPH,
        1,
        [
            "engine/a/a.cpp:3: engine_a includes engine/b/b.h of engine_b, "
            "which engine_a does not depend on"
        ],
    ),
    "include_from_a_higher_layer_in_a_header": (
        {"engine/b/b.h": '#pragma once\n#include "game/c/c.h"\n'},
        GRAPH,
        1,
        ["engine/b/b.h:2: engine_b includes game/c/c.h of game_c, which engine_b does not depend on"],
    ),
    "program_included_by_a_module": (
        {"app/app.h": "#pragma once\n", "game/c/c.cpp": '#include "app/app.h"\n'},
        GRAPH,
        1,
        ["game/c/c.cpp:1: game_c includes app/app.h of tool, which game_c does not depend on"],
    ),
    "cycle": (
        {},
        GRAPH.replace("engine_a engine/a\n", "engine_a engine/a game_c\n"),
        1,
        ["the module graph has a cycle: engine -> engine_a -> game_c -> engine"],
    ),
    "folder_of_no_module": (
        {"game/d/d.cpp": "int d;\n"},
        GRAPH,
        1,
        ["game/d/ holds code but belongs to no module"],
    ),
    "header_of_no_module": (
        {"tests/helper/helper.h": "#pragma once\n", "game/c/c.cpp": '#include "tests/helper/helper.h"\n'},
        GRAPH,
        1,
        ["game/c/c.cpp:1: includes tests/helper/helper.h, which belongs to no module"],
    ),
    # Its module may use both folders; the start-up itself may not, a neighbour file may.
    "game_manager_includes_ads_or_offer_walls": (
        {
            "services/ads/ads.h": "#pragma once\n",
            "services/offerwall/wall.h": "#pragma once\n",
            "game/shell/game_manager.h": '#pragma once\n#include "services/offerwall/wall.h"\n',
            "game/shell/game_manager.cpp": '#include "game/shell/game_manager.h"\n'
            '#include "services/ads/ads.h"\n',
            "game/shell/scenes.cpp": '#include "services/ads/ads.h"\n',
        },
        GRAPH
        + "services_ads services/ads engine\n"
        + "services_offerwall services/offerwall engine\n"
        + "game_shell game/shell services_ads services_offerwall\n",
        1,
        [
            "game/shell/game_manager.cpp:2: includes services/ads/ads.h, "
            "but game/shell/game_manager.* may include nothing of services/ads/",
            "game/shell/game_manager.h:2: includes services/offerwall/wall.h, "
            "but game/shell/game_manager.* may include nothing of services/offerwall/",
            "check_layers: 2 problem(s)",
        ],
    ),
    "bad_graph": ({}, "engine_a\n", 2, ["a line needs a name and a folder"]),
}


def run(check, root, graph):
    return subprocess.run(
        [sys.executable, check, "--root", root, "--graph", graph],
        capture_output=True,
        text=True,
    )


def run_case(check, name):
    overrides, graph_text, expected_code, expected_lines = CASES[name]
    with tempfile.TemporaryDirectory() as root:
        graph = os.path.join(root, "module_graph.txt")
        write_tree(root, {**CLEAN, **overrides, "module_graph.txt": graph_text})
        result = run(check, root, graph)
    return verdict(name, result, expected_code, expected_lines)


if __name__ == "__main__":
    sys.exit(case_main(CASES, run_case, run))
