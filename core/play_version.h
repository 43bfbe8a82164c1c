#pragma once
// The version of play. Raise it by one with every change that makes a run play differently
// under the same seed and input: another trace or another final state. The reference runs in
// tests/references/ are recorded under it and fail until they are re-recorded with it raised
// (scripts/record-references), and a run recorded under one version is only replayed as a
// run of that version.
namespace velkoran {

inline constexpr int kPlayVersion = 2;

}  // namespace velkoran
