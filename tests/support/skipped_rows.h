#pragma once
// The rows of a table of cases that cannot run here (a right, a mount or a
// file system feature that this machine lacks): each is marked skipped and
// the loop goes on, where a GTEST_SKIP() inside the loop would return from
// the whole test and drop the rows after it. Once the loop is done, report()
// names them, and skips the test when no row ran at all.

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace normaprofil::testing {

class SkippedRows {
public:
    // A row that ran.
    void ran() { ++ran_; }
    // A row that cannot run here, and why.
    void skip(const std::string& row, const std::string& why) { skipped_.push_back(row + ": " + why); }

    void report() const {
        if (skipped_.empty()) return;
        std::string names;
        for (const std::string& row : skipped_) names += "\n  " + row;
        if (ran_ == 0) GTEST_SKIP() << "no row can run here:" << names;
        std::cout << "rows not run here:" << names << "\n";
    }

private:
    int ran_ = 0;
    std::vector<std::string> skipped_;
};

}  // namespace normaprofil::testing
