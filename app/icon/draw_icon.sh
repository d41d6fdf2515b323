#!/usr/bin/env bash
# Draws normaprofil.png, the 32 x 32, 16-colour icon of the program: a
# cambered wing section on a sky-blue tile. Needs ImageMagick; the PNG is
# committed, so building does not.
set -euo pipefail
cd "$(dirname "$0")"

# Upper surface from the trailing edge to the leading edge, then the lower
# surface back: a 4-digit section, 6 % camber at 40 %, 30 % thick (drawn thick to read at this size), on a
# chord from x = 3 to x = 29 at y = 19.
points=$(awk 'BEGIN {
  m = 0.06; p = 0.4; t = 0.30; n = 24; x0 = 3; len = 26; y0 = 19;
  for (s = 0; s <= 1; s++) {
    for (i = 0; i <= n; i++) {
      k = (s == 0) ? n - i : i;
      beta = 3.14159265 * k / n; x = (1 - cos(beta)) / 2;
      yt = 5 * t * (0.2969 * sqrt(x) - 0.126 * x - 0.3516 * x^2 + 0.2843 * x^3 - 0.1036 * x^4);
      yc = (x < p) ? m / p^2 * (2 * p * x - x^2) : m / (1 - p)^2 * (1 - 2 * p + 2 * p * x - x^2);
      y = (s == 0) ? yc + yt : yc - yt;
      printf "%.2f,%.2f ", x0 + len * x, y0 - len * y;
    }
  }
}')

convert -size 32x32 xc:none \
  -fill '#2f6fb5' -draw 'roundrectangle 0,0 31,31 5,5' \
  -fill '#cfe3f7' -draw 'roundrectangle 1,1 30,30 4,4' \
  -stroke '#1d3f6e' -strokewidth 1 -fill '#f4f4f4' -draw "polygon $points" \
  -colors 16 PNG8:normaprofil.png
