#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A test's own service simulator: started in a working folder of the test, stopped when the object goes.
// VANTLE_SERVICE_SIMULATOR_PATH names the program.
class ServiceSimulatorProcess
{
public:
    explicit ServiceSimulatorProcess(const std::string& folder) : m_Folder(folder)
    {
        mkdir(folder.c_str(), 0700);
        unlink((folder + "/port").c_str());
        m_Pid = fork();
        if (m_Pid == 0)
        {
            // The simulator ends with the test that started it, also when the test dies.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            // The simulator's output is not the caller's (a pipe reading the caller's would wait for it).
            const int nothing = open("/dev/null", O_WRONLY);
            if (nothing >= 0)
                dup2(nothing, 1);
            execl(VANTLE_SERVICE_SIMULATOR_PATH, VANTLE_SERVICE_SIMULATOR_PATH, folder.c_str(),
                  (char*)nullptr);
            _exit(127);
        }
        for (int i = 0; i < 300 && m_Port == 0; ++i)
        {
            std::ifstream file(folder + "/port");
            if (!(file >> m_Port))
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~ServiceSimulatorProcess() { Stop(); }
    ServiceSimulatorProcess(const ServiceSimulatorProcess&) = delete;
    ServiceSimulatorProcess& operator=(const ServiceSimulatorProcess&) = delete;

    void Stop()
    {
        if (m_Pid <= 0)
            return;
        kill(m_Pid, SIGTERM);
        int status = 0;
        waitpid(m_Pid, &status, 0);
        m_Pid = -1;
    }
    bool IsRunning() const { return m_Pid > 0 && m_Port != 0; }
    int GetPort() const { return m_Port; }
    std::string GetURL(const std::string& path) const
    {
        return "https://127.0.0.1:" + std::to_string(m_Port) + path;
    }
    std::string GetAuthorityPath() const { return m_Folder + "/ca.pem"; }
    const std::string& GetFolder() const { return m_Folder; }
    // Replaces the script of answers (rules.txt) or the store's catalogue (store.txt).
    void WriteFile(const std::string& name, const std::string& text) const
    {
        const std::string temp = m_Folder + "/" + name + ".tmp";
        std::ofstream(temp, std::ios::trunc) << text;
        std::rename(temp.c_str(), (m_Folder + "/" + name).c_str());
    }
    // The lines of requests.jsonl so far.
    std::vector<std::string> ReadRequestLines() const
    {
        std::vector<std::string> lines;
        std::ifstream file(m_Folder + "/requests.jsonl");
        std::string line;
        while (std::getline(file, line))
            if (!line.empty())
                lines.push_back(line);
        return lines;
    }

private:
    std::string m_Folder;
    pid_t m_Pid = -1;
    int m_Port = 0;
};
