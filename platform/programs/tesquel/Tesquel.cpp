// Tesquel: the stand-in of the suite's document-layout program. Started
// with "-pipe:%08X;%08X" as its only argument, it answers the layout
// client's commands: layouts are read from "Leiautes\<name>.txt" beside the
// program; each SetCampo fills the next free place of the field on the
// current page (NovaPagina opens the next page). When the conversation ends
// it writes the transcript of the commands and the rendered pages into the
// reports folder ("Tesquel-<pid>.txt" and ".html"). Ends with 0 after
// command 0, 1 on any other end, 2 without pipes.
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Conversa.h"
#include "Gabarito.h"
#include "PaginaDocumento.h"
#include "ProgramaDocumento.h"

namespace {

constexpr char kPrograma[] = "Tesquel";
constexpr char kPastaLeiautes[] = "Leiautes";

constexpr DefinicaoComando kComandos[] = {
    {0, "Encerra", "", 0},        {1, "Comando1", "I", 0},         {2, "AbreLeiaute", "T", 1},
    {3, "SetCampo", "CT", 1},     {4, "Imprime", "", 1},           {5, "Comando5", "", 0},
    {6, "Inicializa", "TCITT", 0}, {7, "Comando7", "TCI", 0},      {8, "Comando8", "T", 0},
    {9, "GetQuantidadeCampo", "C", 1}, {10, "FechaLeiaute", "", 0}, {11, "Comando11", "I", 0},
    {12, "NovaPagina", "", 0},    {13, "Visualiza", "I", 0},       {14, "Comando14", "CT", 1},
    {15, "Comando15", "CT", 0},   {16, "Comando16", "CTI", 1},     {17, "SetImpressao", "I", 0},
    {18, "Comando18", "CI", 0},   {19, "Comando19", "T", 0},       {20, "Comando20", "TTT", 0},
    {21, "Comando21", "TI", 0},   {22, "Comando22", "", 2},        {23, "SetModo", "I", 0},
    {24, "Comando24", "C", 3},    {25, "Comando25", "IT", 0},      {26, "Comando26", "CIS", 0},
    {27, "Comando27", "T", 0},    {28, "Comando28", "", 1},        {29, "Comando29", "T", 1},
};

class DocumentoLeiaute {
public:
  std::vector<std::int32_t> Executa(const ComandoRecebido& comando)
  {
    switch (comando.definicao->numero) {
      case 2:
        return {AbreLeiaute(comando.Texto(0))};
      case 3:
        return {SetCampo(static_cast<int>(comando.Numero(0)), comando.Texto(1))};
      case 4:
        m_saidas.push_back("Imprime");
        return {m_aberto ? 1 : 0};
      case 6:
        m_fatos = {{"Empresa", comando.Texto(0)},
                   {"Usuário", std::to_string(comando.Numero(1))},
                   {"Sessão", std::to_string(comando.Numero(2))},
                   {"Módulo", comando.Texto(3)},
                   {"Documento", comando.Texto(4)}};
        return {};
      case 9:
        return {m_aberto ? m_leiaute->Quantidade(static_cast<int>(comando.Numero(0))) : 0};
      case 10:
        m_aberto = false;
        return {};
      case 12:
        m_paginas.emplace_back();
        return {};
      case 13:
        m_saidas.push_back("Visualiza(" + std::to_string(comando.Numero(0)) + ")");
        return {};
      case 17:
        m_impressao = std::to_string(comando.Numero(0));
        return {};
      case 23:
        m_modo = std::to_string(comando.Numero(0));
        return {};
      default:
        return {};
    }
  }

  std::string Pagina() const
  {
    std::vector<std::pair<std::string, std::string>> fatos = m_fatos;
    fatos.emplace_back("Leiaute", m_nome);
    fatos.emplace_back("Modo", m_modo);
    fatos.emplace_back("Impressão", m_impressao);
    std::string saidas;
    for (const std::string& saida : m_saidas)
      saidas += (saidas.empty() ? "" : ", ") + saida;
    fatos.emplace_back("Saídas", saidas);
    std::vector<FolhaDocumento> folhas;
    for (const auto& pagina : m_paginas) {
      FolhaDocumento& folha = folhas.emplace_back();
      for (const auto& [campo, valores] : pagina)
        for (std::size_t n = 0; n < valores.size(); ++n)
          folha.campos.push_back(
              {campo, valores[n], m_leiaute ? m_leiaute->Lugar(campo, static_cast<int>(n)) : std::nullopt});
    }
    return PaginaDocumento(std::string(kPrograma) + " - " + m_nome, fatos, folhas);
  }

private:
  int AbreLeiaute(const std::string& nome)
  {
    std::optional<Gabarito> leiaute = Gabarito::Abre(kPastaLeiautes, nome);
    if (!leiaute)
      return 0;
    m_leiaute = std::move(leiaute);
    m_nome = nome;
    m_aberto = true;
    return 1;
  }

  // The next free place of the field on the current page: 1, or 0 when it
  // has none left (or no layout is open).
  int SetCampo(int campo, const std::string& valor)
  {
    if (!m_aberto)
      return 0;
    if (m_paginas.empty())
      m_paginas.emplace_back();
    std::vector<std::string>& valores = m_paginas.back()[campo];
    if (static_cast<int>(valores.size()) >= m_leiaute->Quantidade(campo))
      return 0;
    valores.push_back(valor);
    return 1;
  }

  std::vector<std::pair<std::string, std::string>> m_fatos;
  std::optional<Gabarito> m_leiaute;
  std::string m_nome;
  bool m_aberto = false;
  std::string m_modo;
  std::string m_impressao;
  std::vector<std::string> m_saidas;
  std::vector<std::map<int, std::vector<std::string>>> m_paginas;
};

}  // namespace

int main(int argc, char* argv[]) { return ExecutaProgramaDocumento<DocumentoLeiaute>(kPrograma, kComandos, argc, argv); }
