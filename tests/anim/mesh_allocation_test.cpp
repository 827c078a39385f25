// Steady frames of animated figures must not allocate: counts every operator new of the program.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "anim/anim_fixture.h"
#include "engine/anim/figure_mesh.h"

namespace {
// Atomic because allocations from every thread pass through here, and set to zero before
// constructors of other globals can allocate.
std::atomic<long> s_allocations{0};
}

void* operator new(std::size_t size) {
    ++s_allocations;
    // malloc may return null for a size of 0, which would be taken for a lack of memory, so at
    // least one byte is requested.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the operator above comes from malloc and has to go back through free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace engine;

class MeshAllocation : public anim_testing::AnimTest {};

TEST_F(MeshAllocation, AnimatedFiguresAllocateNothingAfterTheirFirstFrame) {
    anim_testing::UseShippedData();
    std::vector<SkeletonAnimation*> cats;
    // The meshes live across frames so that their buffers can be reused.
    std::vector<FigureMesh> meshes(3);
    for (const char* skin : {"tabby", "calico", "guide"}) cats.push_back(&MakeFigure("figures/cat", skin));
    cats[1]->State().SetAnimation(0, "shengli", true);
    cats[2]->State().SetAnimation(0, "shibai", true);
    auto frame = [&] {
        for (std::size_t i = 0; i < cats.size(); ++i) {
            cats[i]->LateUpdate(1.0f / 60);
            cats[i]->BuildMesh(meshes[i]);
        }
    };
    for (int i = 0; i < 60; ++i) frame();  // a full loop of the short ones sizes every mesh
    const long before = s_allocations.load();
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_EQ(s_allocations.load() - before, 0);
    // Empty meshes would allocate nothing either and make the count meaningless.
    EXPECT_GT(meshes[0].vertices.size(), 100u);
}

}  // namespace
