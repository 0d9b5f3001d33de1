#pragma once
// The challenge operation in flight, and how the last join arrived. Values keep their numbers.

#include <cstdint>

namespace veredicto {

enum class RetaOperation : int32_t {
    None = 0,
    CreatingReta = 1,
    AddingRetaData = 2,
    UpdatingRetaDataToPlay = 3,
    SendingRetaScore = 4,
    LoadingGroups = 5,
    JoiningReta = 6,
    AbandoningReta = 7,
    JoiningRetaAfterAppStart = 8,
    UpdateActiveRetaLeaderboard = 9,  // nothing sets it
    TerminateRetaEarly = 10,
    RematchingReta = 11,
    UpdateBeforeRematch = 12,
    UpdatingRetaDataForRanking = 13,
    UpdatingAllGroups = 14,
    GetRetaParticipantes = 15,
};

enum class DeepLinkType : int32_t { None = 0, RetaLink = 1, RetaRematch = 2 };

}  // namespace veredicto
