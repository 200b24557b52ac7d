/*
 * Runs the command loop of a document program. Conduz reads a command number, finds it in the
 * table, has LeArgumentos read the arguments listed there, calls the manipulator and writes its
 * integers back. Nothing in the stream marks where a command ends, so the table alone keeps both
 * sides in step. Every return from Conduz first adds a line to m_transcricao.
 */
#include "Conversa.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr char kVariavelMorte[] = "TRAVESSOL_FILHO_MORRE_NO_COMANDO";
constexpr int kSaidaMorte = 3;

void MorreSePedido(std::int32_t numero)
{
  const char* valor = std::getenv(kVariavelMorte);
  // _exit runs no destructors and flushes no streams, so the program ends without writing its
  // transcript or page, as in a sudden death.
  if (valor != nullptr && *valor != '\0' && std::atoi(valor) == numero)
    ::_exit(kSaidaMorte);
}

std::string TextoCitado(const std::string& texto)
{
  std::string citado = "\"";
  for (const char c : texto) {
    // Compared as unsigned: a Windows-1252 byte such as 0xE9 would be negative in a signed char
    // and pass for a control byte.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      citado += '\\';
      citado += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      // Room for the backslash, the x, two hex digits and the closing zero; byte 0x01 becomes
      // \x01.
      char codigo[5];
      std::snprintf(codigo, sizeof codigo, "\\x%02X", byte);
      citado += codigo;
    } else {
      citado += c;
    }
  }
  return citado + "\"";
}

}  // namespace

const char* DescricaoFim(Conversa::Fim fim)
{
  switch (fim) {
    case Conversa::Fim::Encerrada:
      return "encerrada";
    case Conversa::Fim::PaiSumiu:
      return "o programa que pediu o documento terminou";
    case Conversa::Fim::ComandoDesconhecido:
      return "comando desconhecido";
    default:
      return "argumento invalido";
  }
}

Conversa::Fim Conversa::Conduz(CanalPai& canal, std::span<const DefinicaoComando> tabela,
                               const Manipulador& manipulador)
{
  for (;;) {
    std::int32_t numero = 0;
    if (!canal.LeInteiro(numero)) {
      m_transcricao += std::string("# ") + DescricaoFim(Fim::PaiSumiu) + "\n";
      return Fim::PaiSumiu;
    }
    // Comes before the arguments are read, so the parent may still be sending them when the
    // program dies.
    MorreSePedido(numero);
    const auto definicao =
        std::find_if(tabela.begin(), tabela.end(), [numero](const DefinicaoComando& d) { return d.numero == numero; });
    if (definicao == tabela.end()) {
      m_transcricao += "# " + std::string(DescricaoFim(Fim::ComandoDesconhecido)) + " " + std::to_string(numero) + "\n";
      return Fim::ComandoDesconhecido;
    }
    ComandoRecebido comando;
    comando.definicao = &*definicao;
    Fim fim = Fim::Encerrada;
    if (!LeArgumentos(canal, comando, fim)) {
      m_transcricao += std::string("# ") + DescricaoFim(fim) + " em " + definicao->nome + "\n";
      return fim;
    }
    // Command 0 also goes through the table and its argument list, so the table must contain it or
    // it ends the conversation as unknown.
    if (numero == 0) {
      Anota(comando, {});
      return Fim::Encerrada;
    }
    std::vector<std::int32_t> respostas = manipulador(comando);
    // The parent reads exactly the count in the table; one integer more or less would shift each
    // later reply.
    respostas.resize(static_cast<std::size_t>(definicao->respostas), 0);
    // Noted before the reply is sent, so the transcript keeps the command even when the write then
    // fails.
    Anota(comando, respostas);
    for (const std::int32_t resposta : respostas)
      if (!canal.EscreveInteiro(resposta)) {
        m_transcricao += std::string("# ") + DescricaoFim(Fim::PaiSumiu) + "\n";
        return Fim::PaiSumiu;
      }
  }
}

bool Conversa::LeArgumentos(CanalPai& canal, ComandoRecebido& comando, Fim& fim)
{
  // Sets fim only on failure. A text that cannot be read, including one with a negative length, is
  // reported as PaiSumiu.
  for (const char* tipo = comando.definicao->argumentos; *tipo != '\0'; ++tipo) {
    ArgumentoRecebido argumento{*tipo, {}, 0};
    std::int32_t valor = 0;
    const bool lido = *tipo == 'T' ? canal.LeTexto(argumento.texto) : canal.LeInteiro(valor);
    if (!lido) {
      fim = Fim::PaiSumiu;
      return false;
    }
    // 65535 passes; 0x10000 leaves 1 after the shift and is refused, as is any negative value.
    if (*tipo == 'C' && (static_cast<std::uint32_t>(valor) >> 16) != 0) {
      fim = Fim::ArgumentoInvalido;
      return false;
    }
    // Going through uint32 keeps 'C' and 'S' from being sign-extended: the bits of -16 become
    // 4294967280 for 'S' but stay -16 for 'I'.
    argumento.numero = *tipo == 'I' ? valor : static_cast<std::int64_t>(static_cast<std::uint32_t>(valor));
    comando.argumentos.push_back(std::move(argumento));
  }
  return true;
}

void Conversa::Anota(const ComandoRecebido& comando, const std::vector<std::int32_t>& respostas)
{
  std::string linha = std::to_string(comando.definicao->numero) + " " + comando.definicao->nome + "(";
  for (std::size_t i = 0; i < comando.argumentos.size(); ++i) {
    const ArgumentoRecebido& argumento = comando.argumentos[i];
    linha += (i > 0 ? ", " : "") + (argumento.tipo == 'T' ? TextoCitado(argumento.texto) : std::to_string(argumento.numero));
  }
  linha += ")";
  for (std::size_t i = 0; i < respostas.size(); ++i)
    linha += (i == 0 ? " -> " : ", ") + std::to_string(respostas[i]);
  m_transcricao += linha + "\n";
}
