#pragma once

// Which custom event of the revenue-analytics service a report is; the name is the event's.
enum class AnalyticsType { Extras = 0, GameData = 1, AdsData = 2 };
