/*
 * Names the sponsor surveys and pairs each value with its text in an EnumNames specialisation. The
 * two lists are kept by hand, so an enumerator added to the first needs its own entry in the
 * second, or it has no text there.
 */
#pragma once

#include <cstdint>

#include "core/EnumNames.h"

namespace veredicto {

// The sponsor survey of a deck; one completion flag is kept per value.
enum class SurveyCampaign : int32_t {
    None = 0,
    PelkoSurvey = 1,
    CDMXSurvey = 2,
    ZefraSurvey = 3,
    BrontalSurvey = 4,
    SeleccionMexicanaSurvey = 5,
    KalveroSurvey = 6,
};

template <>
struct EnumNames<SurveyCampaign> {
    static constexpr EnumEntry<SurveyCampaign> entries[] = {
        {SurveyCampaign::None, "None"},
        {SurveyCampaign::PelkoSurvey, "PelkoSurvey"},
        {SurveyCampaign::CDMXSurvey, "CDMXSurvey"},
        {SurveyCampaign::ZefraSurvey, "ZefraSurvey"},
        {SurveyCampaign::BrontalSurvey, "BrontalSurvey"},
        {SurveyCampaign::SeleccionMexicanaSurvey, "SeleccionMexicanaSurvey"},
        {SurveyCampaign::KalveroSurvey, "KalveroSurvey"},
    };
};

}  // namespace veredicto
