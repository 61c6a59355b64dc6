#include "services/MyServices.h"

#include <exception>

#include "core/GV.h"
#include "core/Main.h"
#include "engine/core/Log.h"
#include "engine/services/GameServicesClient.h"

MyServices::MyServices(std::shared_ptr<eng::GameServicesClient> client)
    : client_(std::move(client)) {}

void MyServices::report() {
    if (GV::main) GV::main->initExtensions("loded_services");
}

void MyServices::init() {
    try {
        if (!client_ || !client_->isSupported()) {
            eng::Log::write("Game Services are not supported");
            report();
            return;
        }
        client_->setListener([this](const eng::GameServicesClient::Event& e) {
            eng::Log::write(e.type);
            report();
        });
        client_->init();
    } catch (const std::exception& e) {
        eng::Log::write(std::string("ERROR:Game Services:") + e.what());
        report();
    }
}
