#pragma once
// The gate every received text passes first: scanning from the first
// character, a depth counter goes up at every '(' and down at every ')';
// the text balances when the depth never drops below zero and ends at zero.

#include <string_view>

bool ParenthesesBalance(std::string_view text);

// The same rule one character at a time; ParenthesesBalance uses it for
// the tail of a text and on targets without SSE2. Exposed for the tests
// that hold the two to the same result.
bool ParenthesesBalanceScalar(std::string_view text);
