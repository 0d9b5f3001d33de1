/*
 * One version of a named statistic, as GetPlayerStatisticVersions lists them.
 */
#pragma once

#include <cstdint>
#include <string>

namespace veredicto {

struct StatisticVersion {
    std::string statisticName;
    uint32_t version = 0;
};

}  // namespace veredicto
