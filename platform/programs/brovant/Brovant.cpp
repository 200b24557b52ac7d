// Brovant: the stand-in of the suite's document-model program. Started
// with "-pipe:%08X;%08X" as its only argument, it answers the model
// client's commands: models are read from "Modelos\<name>.txt" beside the
// program (a missing model is noted and its fields are listed instead);
// SetCampo fills the field of the current document at every place the
// model gives it, NovoDocumento opens the next document. When the
// conversation ends it writes the transcript of the commands and the
// rendered documents into the reports folder ("Brovant-<pid>.txt" and
// ".html"). Ends with 0 after command 0, 1 on any other end, 2 without
// pipes.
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

constexpr char kPrograma[] = "Brovant";
constexpr char kPastaModelos[] = "Modelos";

constexpr DefinicaoComando kComandos[] = {
    {0, "Encerra", "", 0},         {1, "Inicializa", "TCIIT", 0}, {2, "Comando2", "TCI", 0},
    {3, "FechaModelo", "", 0},     {4, "SetTitulo", "T", 0},      {5, "Comando5", "I", 0},
    {6, "Comando6", "T", 0},       {7, "AbreModelo", "T", 0},     {8, "NovoDocumento", "", 0},
    {9, "SetCampo", "CTI", 0},     {10, "Comando10", "", 0},      {11, "Comando11", "", 0},
    {12, "Comando12", "C", 0},     {13, "Comando13", "I", 0},     {14, "Comando14", "TTT", 0},
    {15, "Comando15", "I", 0},     {16, "Comando16", "TI", 0},    {17, "Comando17", "TII", 0},
    {18, "Comando18", "I", 0},     {19, "Comando19", "T", 0},     {20, "Comando20", "T", 0},
    {21, "Comando21", "T", 1},     {22, "Comando22", "I", 0},     {23, "Comando23", "TIC", 0},
    {24, "Comando24", "CIS", 0},
};

// The commands whose meaning belongs to the real program but that the
// system sends for output: noted as asked, in order.
bool ComandoDeSaida(std::int32_t numero)
{
  return numero == 10 || numero == 11 || numero == 13 || numero == 15 || numero == 18 || numero == 22;
}

class DocumentoModelo {
public:
  std::vector<std::int32_t> Executa(const ComandoRecebido& comando)
  {
    const std::int32_t numero = comando.definicao->numero;
    if (ComandoDeSaida(numero)) {
      const bool comValor = !comando.argumentos.empty();
      m_saidas.push_back(std::string(comando.definicao->nome) + "(" +
                         (comValor ? std::to_string(comando.Numero(0)) : "") + ")");
    }
    switch (numero) {
      case 1:
        m_fatos = {{"Empresa", comando.Texto(0)},
                   {"Usuário", std::to_string(comando.Numero(1))},
                   {"Sessão", std::to_string(comando.Numero(2))},
                   {"Produto", std::to_string(comando.Numero(3))},
                   {"Documento", comando.Texto(4)}};
        break;
      case 4:
        m_titulo = comando.Texto(0);
        break;
      case 7:
        m_nome = comando.Texto(0);
        m_modelo = Gabarito::Abre(kPastaModelos, m_nome);
        break;
      case 8:
        m_documentos.emplace_back();
        break;
      case 9:
        if (m_documentos.empty())
          m_documentos.emplace_back();
        m_documentos.back()[static_cast<int>(comando.Numero(0))] = comando.Texto(1);
        break;
      default:
        break;
    }
    return {};
  }

  std::string Pagina() const
  {
    std::vector<std::pair<std::string, std::string>> fatos = m_fatos;
    fatos.emplace_back("Título", m_titulo);
    fatos.emplace_back("Modelo", m_modelo ? m_nome : m_nome + " (não encontrado)");
    std::string saidas;
    for (const std::string& saida : m_saidas)
      saidas += (saidas.empty() ? "" : ", ") + saida;
    fatos.emplace_back("Saídas", saidas);
    std::vector<FolhaDocumento> folhas;
    for (const auto& documento : m_documentos) {
      FolhaDocumento& folha = folhas.emplace_back();
      for (const auto& [campo, valor] : documento) {
        const int lugares = m_modelo ? m_modelo->Quantidade(campo) : 0;
        if (lugares == 0)
          folha.campos.push_back({campo, valor, std::nullopt});
        for (int n = 0; n < lugares; ++n)
          folha.campos.push_back({campo, valor, m_modelo->Lugar(campo, n)});
      }
    }
    return PaginaDocumento(std::string(kPrograma) + " - " + m_titulo, fatos, folhas);
  }

private:
  std::vector<std::pair<std::string, std::string>> m_fatos;
  std::string m_titulo;
  std::string m_nome;
  std::optional<Gabarito> m_modelo;
  std::vector<std::string> m_saidas;
  std::vector<std::map<int, std::string>> m_documentos;
};

}  // namespace

int main(int argc, char* argv[]) { return ExecutaProgramaDocumento<DocumentoModelo>(kPrograma, kComandos, argc, argv); }
