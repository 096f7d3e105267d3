// Tests that run once for every kernel table this processor runs, each named by its table
// (Table/Suite.Test/avx2).
#ifndef VARENTIS_TESTS_CORE_KERNEL_TABLES_H
#define VARENTIS_TESTS_CORE_KERNEL_TABLES_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/kernel.h"

// The runnable tables, widest first.
inline std::vector<SimdTable> runnable_tables() {
    std::vector<SimdTable> tables;
    for (int32_t t = 0; t < SimdTableCount; ++t) {
        if (runnable_table(static_cast<SimdTable>(t))) tables.push_back(static_cast<SimdTable>(t));
    }
    return tables;
}

inline std::string table_test_name(const ::testing::TestParamInfo<SimdTable>& info) {
    return kSimdTableNames[info.param];
}

class EveryKernelTable : public ::testing::TestWithParam<SimdTable> {
protected:
    const KernelTable& table() const { return *runnable_table(GetParam()); }
};

#endif
