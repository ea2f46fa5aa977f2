// ParameterBlock: what every fixed-size parameter block of the simulation shares. The shell and
// trail factories share definitions among blocks with equal bytes, so a block is cleared byte by
// byte (padding included, though the blocks are laid out to have none) before it is filled, and
// holds 32-bit symbol ids instead of pointers.
#pragma once

#include <cstring>
#include <type_traits>

template <class Block>
void ZeroBlock(Block& block) {
    static_assert(std::is_trivially_copyable_v<Block>);
    std::memset(static_cast<void*>(&block), 0, sizeof block);
}

// Byte equality, the comparison the factories make.
template <class Block>
bool BlockBytesEqual(const Block& a, const Block& b) {
    static_assert(std::is_trivially_copyable_v<Block>);
    return std::memcmp(&a, &b, sizeof a) == 0;
}
