// A vertex's result slots: the solution's nine in the record, the
// post-processor's fields only once one is written, and copies that own
// their fields.
#include <gtest/gtest.h>

#include "kernel/lists/records/vertex_data.h"

namespace morvis {
namespace {

TEST(NodeResults, FieldsTakeRoomOnlyOnceWrittenAndCopiesOwnThem) {
  VertexData vertex;
  const VertexData& reader = vertex;
  for (int slot = 0; slot < kResultCount; ++slot) EXPECT_EQ(reader.Results[static_cast<size_t>(slot)], 0);
  vertex.Results[8] = 5;  // uvsum: a solution slot
  EXPECT_FALSE(vertex.Results.HasFields());

  vertex.Results[kResultCount - 1] = -2;  // the last field
  ASSERT_TRUE(vertex.Results.HasFields());
  VertexData copy = vertex;
  copy.Results[kResultCount - 1] = 7;
  copy.Results[8] = 1;
  EXPECT_EQ(reader.Results[kResultCount - 1], -2);
  EXPECT_EQ(reader.Results[8], 5);
  EXPECT_EQ(reader.Results[9], 0);

  // A whole set of slots: fields of zero take no room.
  std::array<long double, kResultCount> slots{};
  slots[2] = 3;
  vertex.Results = slots;
  EXPECT_FALSE(vertex.Results.HasFields());
  EXPECT_EQ(reader.Results[2], 3);
  EXPECT_EQ(reader.Results[kResultCount - 1], 0);
  slots[20] = 4;
  vertex.Results = slots;
  EXPECT_EQ(reader.Results[20], 4);

  vertex.Results.fill(6);
  for (int slot = 0; slot < kResultCount; ++slot) EXPECT_EQ(reader.Results[static_cast<size_t>(slot)], 6);
  vertex.Results = {};
  EXPECT_FALSE(vertex.Results.HasFields());
  EXPECT_EQ(reader.Results[20], 0);
}

}  // namespace
}  // namespace morvis
