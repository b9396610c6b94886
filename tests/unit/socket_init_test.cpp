// Windows Sockets start-up of the library.
#include <gtest/gtest.h>
#include <winsock2.h>

#include "classlib/socket_init.h"

namespace {

TEST(SocketInit, StartsVersion11SoSocketsWork) {
    WSADATA data{};
    ASSERT_TRUE(AfxSocketInit(&data));
    EXPECT_EQ(data.wVersion, MAKEWORD(1, 1));
    // Sockets cannot be created until Windows Sockets has been started, so a valid handle proves
    // that the start-up took hold.
    const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    EXPECT_NE(s, INVALID_SOCKET) << WSAGetLastError();
    closesocket(s);
}

}  // namespace
