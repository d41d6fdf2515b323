# Resamples a listing in the leading-edge order (name, point counts, blank
# line, upper surface from (0, 0) to x = 1, blank line, lower surface) at n
# evenly spaced x values per surface, by linear interpolation, and writes it
# in the same order. Usage: mawk -v n=500000 -f resample_listing.awk FILE
BEGIN { surface = 0 }
NR == 1 { name = $0; next }
NR == 2 { next }
NF == 0 { if (count[surface] > 0) surface++; next }
NF >= 2 { i = count[surface]++; X[surface, i] = $1 + 0; Y[surface, i] = $2 + 0 }
END {
    printf "%s (%d points)\n%d %d\n\n", name, 2 * n, n, n
    for (s = 0; s < 2; s++) {
        m = count[s]
        j = 0
        for (k = 0; k < n; k++) {
            x = k / (n - 1)
            while (j < m - 2 && X[s, j + 1] < x) j++
            y = Y[s, j] + (Y[s, j + 1] - Y[s, j]) * (x - X[s, j]) / (X[s, j + 1] - X[s, j])
            printf "%.7f %.7f\n", x, y
        }
        if (s == 0) printf "\n"
    }
}
