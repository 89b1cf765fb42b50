#pragma once
// The game-facing outcome of a service operation.

enum class RequestResult : int {
  Success = 0,
  Fail = 1,
  Error = 2,
};
