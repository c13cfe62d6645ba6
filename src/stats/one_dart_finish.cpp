/*
 * Tests a score by plain arithmetic: without double out, 57 passes as a treble, 23 fails, and zero
 * or less never passes.
 */
#include "stats/one_dart_finish.h"

bool oneDartFinish(int score, const X01Rules& rules)
{
    if (rules.doubleIn && score == rules.maxPoints)
        return false;
    if (rules.doubleOut)
        return score >= 2 && score <= 40 && score % 2 == 0;
    return (score >= 1 && score <= 20) || (score <= 40 && score % 2 == 0 && score > 0) ||
           (score <= 60 && score % 3 == 0 && score > 0) || score == 25 || score == 50;
}
