# SPDX-License-Identifier: MIT
"""A dark desktop as Qt programs find it without any add-on: a KDE Plasma session's colour
scheme in kdeglobals, which Qt's own KDE desktop support reads (XDG_CURRENT_DESKTOP=KDE,
KDE_SESSION_VERSION=5). The colours are those of Plasma's dark scheme."""

import os
import subprocess

WINDOW = (42, 46, 50)
VIEW = (27, 30, 32)
TEXT = (239, 240, 241)

KDEGLOBALS = """[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241

[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=252,252,252

[Colors:Tooltip]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241

[Colors:View]
BackgroundAlternate=35,38,41
BackgroundNormal={view}
ForegroundLink=29,153,243
ForegroundNormal={text}
ForegroundVisited=155,89,182

[Colors:Window]
BackgroundNormal={window}
ForegroundNormal={text}
"""


def rgb(colour):
    return ",".join(map(str, colour))


def dark_desktop_env(folder):
    """The environment of a dark Plasma session whose settings live in folder."""
    with open(os.path.join(folder, "kdeglobals"), "w") as f:
        f.write(KDEGLOBALS.format(view=rgb(VIEW), text=rgb(TEXT), window=rgb(WINDOW)))
    return {"XDG_CURRENT_DESKTOP": "KDE", "KDE_SESSION_VERSION": "5", "XDG_CONFIG_HOME": folder}


def pixel(desktop, window, x, y):
    """The colour at (x, y) of a window's client area, as (r, g, b)."""
    out = subprocess.run(["import", "-display", desktop.display, "-window", str(window), "-crop", f"1x1+{x}+{y}",
                          "-depth", "8", "txt:-"], env=desktop.env, capture_output=True, text=True,
                         timeout=20, check=True).stdout
    # "0,0: (255,255,255)  #FFFFFF  white"
    values = out.splitlines()[-1].split("(", 1)[1].split(")", 1)[0]
    return tuple(round(float(v)) for v in values.split(",")[:3])
