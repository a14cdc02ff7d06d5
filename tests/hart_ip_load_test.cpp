// The HART-IP server under a short, bounded load on loopback, with garbage,
// hang-ups and idle sessions beside the clients: every request answered, to
// the client that asked, and every peer let go at the end.
#include <gtest/gtest.h>

#include "bench/transports/hart_ip_load.h"

namespace {

TEST(HartIpLoad, NoReplyGoesAstrayNoneIsLostAndEveryPeerIsLetGo) {
    auto figures = qx::bench::run_load({8, std::chrono::milliseconds(1000), 1});
    EXPECT_GT(figures.requests, 0u);
    EXPECT_EQ(figures.answered, figures.requests);
    EXPECT_EQ(figures.wrong, 0u);
    EXPECT_EQ(figures.failed_sessions, 0u);
    EXPECT_EQ(figures.peers_after, 0u);
    EXPECT_EQ(figures.sessions_after, 0u);
}

}  // namespace
