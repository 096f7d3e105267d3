# Reads the console table of varentis_bench run with repetitions and prints, for every case
# named .../fast/.../<table>, its median time and the ratio of the matching .../plain/... case's
# median to it: how many times faster that table's fast kernel is in that run, table by table,
# the cases of a table sorted by name; then, for every case named .../threads/..., the ratio of
# the matching one-thread .../fast/... case's median to its median.
$1 ~ /_median$/ {
    name = substr($1, 1, length($1) - length("_median"))
    time[name] = $2
    unit[name] = $3
    order[++count] = name
}
END {
    tables = 0
    for (i = 1; i <= count; ++i) {
        if (order[i] !~ /\/fast\//) continue
        table = order[i]
        sub(/.*\//, "", table)
        if (!(table in seen)) {
            seen[table] = 1
            table_order[++tables] = table
        }
    }
    for (t = 1; t <= tables; ++t) {
        printf "%s%-28s %12s %12s %8s\n", (t > 1 ? "\n" : ""), "case (" table_order[t] ")", "plain", "fast", "ratio"
        for (i = 1; i <= count; ++i) {
            fast = order[i]
            if (fast !~ /\/fast\// || substr(fast, length(fast) - length(table_order[t])) != "/" table_order[t]) continue
            plain = substr(fast, 1, length(fast) - length(table_order[t]) - 1)
            sub(/\/fast\//, "/plain/", plain)
            if (!(plain in time) || unit[plain] != unit[fast]) continue
            printf "%-28s %9.1f %-2s %9.1f %-2s %7.2fx\n", fast, time[plain], unit[plain], time[fast], unit[fast], time[plain] / time[fast] | "sort"
        }
        close("sort")
    }
    for (i = 1; i <= count; ++i) {
        shared = order[i]
        if (shared !~ /\/threads\//) continue
        alone = shared
        sub(/\/threads\//, "/fast/", alone)
        if (!(alone in time) || unit[alone] != unit[shared]) continue
        printf "\n%-28s %12s %12s %8s\n", "case (threads)", "one thread", "threads", "ratio"
        printf "%-28s %9.1f %-2s %9.1f %-2s %7.2fx\n", shared, time[alone], unit[alone], time[shared], unit[shared], time[alone] / time[shared]
    }
}
