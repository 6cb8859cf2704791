#include <gtest/gtest.h>

#include "numeric/number_forms.h"

TEST(Smoke, Builds) { EXPECT_EQ(rf::FileForm(0.5f), ".5"); }
