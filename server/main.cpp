// SPDX-License-Identifier: MIT
// hospital-server [--port N]: serves on 127.0.0.1 (port 0 = any free one), prints its address
// and runs until killed. HOSPITAL_CLIENT_ID, HOSPITAL_CLIENT_SECRET, HOSPITAL_USER and
// HOSPITAL_PASSWORD replace the demo defaults; HOSPITAL_DATA_FOLDER is where uploads are stored.
#include "server/hospitalserver.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {

void Override(std::string &value, const char *variable)
{
    if (const char *text = std::getenv(variable); text && *text)
        value = text;
}

} // namespace

int main(int argc, char *argv[])
{
    Hospital::ServerConfig config;
    // A demo peer runs for long: its journal keeps no uploads or passwords.
    config.journalBodies = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            config.port = std::atoi(argv[++i]);
        } else {
            std::cerr << "usage: hospital-server [--port N]\n";
            return 2;
        }
    }
    Override(config.clientId, "HOSPITAL_CLIENT_ID");
    Override(config.clientSecret, "HOSPITAL_CLIENT_SECRET");
    Override(config.dataFolder, "HOSPITAL_DATA_FOLDER");
    std::string user, password;
    Override(user, "HOSPITAL_USER");
    Override(password, "HOSPITAL_PASSWORD");
    if (!user.empty() && !password.empty())
        config.users = {{user, password}};

    // Blocked before the server's threads exist, so only sigwait below receives them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    Hospital::HospitalServer server(config);
    if (!server.Start()) {
        std::cerr << "hospital-server: cannot listen on 127.0.0.1:" << config.port << "\n";
        return 1;
    }
    std::cout << server.BaseUrl() << std::endl;

    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
    return 0;
}
