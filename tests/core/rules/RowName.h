#pragma once

#include <gtest/gtest.h>
#include <string>

namespace fw {

// Names each row of a parameterised table after its `name` member.
struct RowName {
    template <typename Row> std::string operator()(const testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

} // namespace fw
