#include "engine/Engine.h"
#include <gtest/gtest.h>
TEST(Placeholder, Builds) { Engine engine; EXPECT_TRUE(Engine::Exists()); }
