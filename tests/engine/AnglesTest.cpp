// The angle helpers: fractional part, floor modulo, sexagesimal split, sign text, arctangents.
#include "Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EngineState.h"

namespace {

class AnglesTest : public testing::Test {
protected:
    void SetUp() override { ResetAngles(); }
};

// ---- Frac and Modulo --------------------------------------------------------------------------

TEST_F(AnglesTest, FracFloorsTowardsMinusInfinity) {
    struct Row {
        double x, frac;
    };
    const Row rows[] = {{2.75, 0.75}, {-0.25, 0.75}, {7, 0}, {-7, 0}, {-2.75, 0.25}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.x);
        EXPECT_EQ(row.frac, Frac(row.x));
    }
}

TEST_F(AnglesTest, ModuloWrapsIntoZeroToDivisor) {
    struct Row {
        double a, b, result;
    };
    const Row rows[] = {{725, 360, 5},
                        {-30, 360, 330},
                        {360, 360, 0},
                        {-720, 360, 0},
                        {-0.5, 2 * Pi, 2 * Pi - 0.5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.a);
        EXPECT_DOUBLE_EQ(row.result, Modulo(row.a, row.b));
    }
    EXPECT_NEAR(5.783185307, Modulo(-0.5, 2 * Pi), 1e-9);
}

TEST_F(AnglesTest, ModuloOfNegativeZeroIsPositiveZero) {
    const double m = Modulo(-0.0, 2 * Pi);
    EXPECT_EQ(0.0, m);
    EXPECT_FALSE(std::signbit(m));
}

// ---- SplitSexagesimal -------------------------------------------------------------------------

struct SplitCase {
    const char* name;
    double value;
    float whole, minutes, seconds;
};

const SplitCase SplitCases[] = {
    {"HalfUnit", 1.5, 1, 30, 0},
    {"Zero", 0, 0, 0, 0},
    {"SiderealTime", 283.9307799344533 / 15, 18, 55, 43.387184f},
    {"Declination", 5.646638034982264, 5, 38, 47.896927f},
    // A rounding error below 1 h 30 m: the lower minute and 60 seconds once single, no carry.
    {"JustBelowWholeMinute", 1.5 - 1e-15, 1, 29, 60},
};

class SplitSexagesimalTest : public AnglesTest, public testing::WithParamInterface<SplitCase> {};

TEST_P(SplitSexagesimalTest, SplitsWithoutRoundingOrCarry) {
    const SplitCase& c = GetParam();
    const Sexagesimal split = SplitSexagesimal(c.value);
    EXPECT_EQ(c.whole, split.whole);
    EXPECT_EQ(c.minutes, split.minutes);
    EXPECT_FLOAT_EQ(c.seconds, split.seconds);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitSexagesimalTest, testing::ValuesIn(SplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- SignText ---------------------------------------------------------------------------------

struct SignCase {
    const char* name;
    double value;
    const char* text;
};

const SignCase SignCases[] = {{"Zero", 0.0, " +"},
                              {"NegativeZero", -0.0, " +"},
                              {"SmallNegative", -0.001, " -"},
                              {"Positive", 180, " +"}};

class SignTextTest : public testing::TestWithParam<SignCase> {};

TEST_P(SignTextTest, GivesTwoCharacterSign) {
    EXPECT_EQ(GetParam().text, SignText(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(Cases, SignTextTest, testing::ValuesIn(SignCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Arctangents at and beside a zero denominator ---------------------------------------------

TEST_F(AnglesTest, ZeroDenominatorOfEitherSignGivesQuarterTurnTowardsNumerator) {
    struct Row {
        const char* name;
        double n, d, angle;
    };
    const Row rows[] = {
        {"PositiveZero", 1, 0.0, Pi / 2},
        {"NegativeZero", 1, -0.0, Pi / 2},
        {"NegativeOverPositiveZero", -1, 0.0, -Pi / 2},
        {"NegativeOverNegativeZero", -1, -0.0, -Pi / 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.angle, QuotientArctangent(row.n, row.d));
        EXPECT_EQ(row.angle, GeometricArctangent(row.n, row.d));
    }
}

TEST_F(AnglesTest, GeometricArctangentFollowsTheDirection) {
    struct Row {
        const char* name;
        double n, d, angle;
    };
    const Row rows[] = {
        {"FirstQuadrant", 1, 1, std::atan(1.0)},
        {"FourthQuadrant", -1, 1, std::atan(-1.0)},
        {"SecondQuadrant", 1, -1, std::atan(-1.0) + Pi},
        {"ThirdQuadrant", -1, -1, std::atan(1.0) - Pi},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.angle, GeometricArctangent(row.n, row.d));
    }
    // A positive denominator leaves the principal value untouched.
    EXPECT_EQ(std::atan(0.3 / 0.7), GeometricArctangent(0.3, 0.7));
    EXPECT_EQ(std::atan(0.3 / 0.7), QuotientArctangent(0.3, 0.7));
}

}  // namespace
