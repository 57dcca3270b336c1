#pragma once
// The help contexts of the visit windows (pages in src/platform/help).

namespace visits {

inline constexpr int kHelpTour = 5100;       // tour order and bulk visit-date reset
inline constexpr int kHelpAgenda = 5200;     // client agenda, full and reduced
inline constexpr int kHelpReminder = 5300;   // reminder of visits, appointments and payments
inline constexpr int kHelpAnalysis = 5400;   // visit analysis

} // namespace visits
