#pragma once
// Components of the demo scenes that carry no behaviour of their own: they are in the
// scenes so that the scenes load as authored.
#include "engine/core/Component.h"

// A compression trial whose start and per-frame hooks are empty (so it is in no frame pass).
class TestCompression : public engine::Script {};

// An empty component on the SDK test's on-screen button base.
class VetriskDemo : public engine::Script {};
