# Reads the console table of varentis_bench run with repetitions and prints, for every case
# named .../fast/..., its median time and the ratio of the matching .../plain/... case's median
# to it: how many times faster the fast kernel is in that run.
$1 ~ /_median$/ {
    name = substr($1, 1, length($1) - length("_median"))
    time[name] = $2
    unit[name] = $3
    order[++count] = name
}
END {
    printf "%-28s %12s %12s %8s\n", "case", "plain", "fast", "ratio"
    for (i = 1; i <= count; ++i) {
        fast = order[i]
        if (fast !~ /\/fast\//) continue
        plain = fast
        sub(/\/fast\//, "/plain/", plain)
        if (!(plain in time) || unit[plain] != unit[fast]) continue
        printf "%-28s %9.1f %-2s %9.1f %-2s %7.2fx\n", fast, time[plain], unit[plain], time[fast], unit[fast], time[plain] / time[fast]
    }
}
