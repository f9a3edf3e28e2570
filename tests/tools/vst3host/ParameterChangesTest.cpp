/*
 * Checks ParameterChanges as the parameter-change list a host gives a plug-in. The first
 * constructor argument caps the number of queues and the second the number of points in each, as
 * the (1, 2) and (2, 1) cases show. Queues keep the order in which their parameters were first
 * added, and Clear makes all the room available again.
 */
#include <gtest/gtest.h>

#include "tools/vst3host/ParameterChanges.h"

using namespace Steinberg;
using vst3host::ParameterChanges;

namespace {

TEST(ParameterChangesTest, OneQueuePerParameterInTheOrderFirstAdded) {
  ParameterChanges changes(4, 4);
  ASSERT_TRUE(changes.Add(7, 0.1, 0));
  ASSERT_TRUE(changes.Add(3, 0.2, 0));
  // A second Add for id 7 goes into the existing queue at offset 10, so the count stays at 2
  // queues.
  ASSERT_TRUE(changes.Add(7, 0.3, 10));
  ASSERT_EQ(2, changes.getParameterCount());
  Vst::IParamValueQueue* pFirst = changes.getParameterData(0);
  EXPECT_EQ(7u, pFirst->getParameterId());
  ASSERT_EQ(2, pFirst->getPointCount());
  int32 offset = 0;
  Vst::ParamValue value = 0.0;
  ASSERT_EQ(kResultOk, pFirst->getPoint(1, offset, value));
  EXPECT_EQ(10, offset);
  EXPECT_EQ(0.3, value);
  EXPECT_EQ(nullptr, changes.getParameterData(2));
  // Indexes outside 0 to count-1, negative ones included, give null rather than a queue.
  EXPECT_EQ(nullptr, changes.getParameterData(-1));
}

TEST(ParameterChangesTest, PointsKeepTheirOrderAndAPointAtTheSameOffsetReplaces) {
  ParameterChanges changes(1, 2);
  int32 index = -1;
  Vst::IParamValueQueue* pQueue = changes.addParameterData(5, index);
  ASSERT_NE(nullptr, pQueue);
  int32 point = -1;
  ASSERT_EQ(kResultOk, pQueue->addPoint(4, 0.5, point));
  // Points must come in order of offset: 3 comes before the last point at 4, so it is refused.
  EXPECT_NE(kResultOk, pQueue->addPoint(3, 0.6, point)) << "earlier than the last point";
  ASSERT_EQ(kResultOk, pQueue->addPoint(4, 0.7, point));
  // A point at the same offset replaces the old one and gives back its index, 0, so the queue
  // still holds only one point.
  EXPECT_EQ(0, point);
  ASSERT_EQ(kResultOk, pQueue->addPoint(9, 0.8, point));
  // Two points fill a queue that was made for two.
  EXPECT_NE(kResultOk, pQueue->addPoint(12, 0.9, point)) << "full";
  int32 offset = 0;
  Vst::ParamValue value = 0.0;
  pQueue->getPoint(0, offset, value);
  EXPECT_EQ(0.7, value);
  EXPECT_NE(kResultOk, pQueue->getPoint(2, offset, value));
}

TEST(ParameterChangesTest, WhenEveryQueueIsTakenNewParametersAreRefused) {
  ParameterChanges changes(2, 1);
  ASSERT_TRUE(changes.Add(1, 0.0));
  ASSERT_TRUE(changes.Add(2, 0.0));
  EXPECT_FALSE(changes.Add(3, 0.0));
  int32 index = -1;
  EXPECT_EQ(nullptr, changes.addParameterData(3, index));
  changes.Clear();
  EXPECT_EQ(0, changes.getParameterCount());
  EXPECT_TRUE(changes.Add(3, 0.0)) << "a cleared block has room again";
  EXPECT_EQ(1, changes.getParameterData(0)->getPointCount()) << "the reused queue starts empty";
}

}  // namespace
