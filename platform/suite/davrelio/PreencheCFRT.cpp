/*
 * Copies an account's fields into a customer/supplier record and turns flags and kind bits into
 * letters. Both functions write registro.tipo, so the order of calls matters: PreencheTiposCFRT
 * called second replaces the letter taken from the account, even with a space when no kind bit is
 * set.
 */
#include "davrelio/PreencheCFRT.h"

#include <cstring>

#include "servers/interfaces/RegistrosCadastro.h"

void PreencheCFRTDaConta(const _RegContaPS& conta, QVCFRT& registro)
{
  registro.numeroConta = static_cast<WORD>(conta.numero);
  registro.codigoCadastro = static_cast<WORD>(conta.codigoCadastro);
  std::memcpy(registro.nome, conta.nome, sizeof registro.nome);
  std::memcpy(registro.classificacao, conta.classificacao, sizeof registro.classificacao);
  std::memcpy(registro.codigoTexto, conta.codigo, sizeof registro.codigoTexto);
  constexpr std::size_t TAMANHO_CHAVE = 10;
  // The key is the first 10 bytes of the code; a 12-character code loses its last two.
  std::memcpy(registro.chave, conta.codigo, TAMANHO_CHAVE);
  registro.chave[TAMANHO_CHAVE] = '\0';
  std::memcpy(registro.documento, conta.documento, sizeof registro.documento);
  registro.byte274 = conta.tipo;
  registro.byte275 = conta.byte111;
  // Tested in this order; the last 'S' wins.
  const struct {
    int flag;
    char tipo;
  } tipos[] = {{FLAG_CONTA_CLIENTE, 'C'},
               {FLAG_CONTA_FORNECEDOR, 'F'},
               {FLAG_CONTA_REPRESENTANTE, 'R'},
               {FLAG_CONTA_TRANSPORTADORA, 'T'}};
  // An account flagged both customer and supplier ends as 'F'; with no 'S' at all, tipo keeps its
  // earlier value.
  for (const auto& tipo : tipos)
    if (conta.flags[tipo.flag] == 'S') registro.tipo = tipo.tipo;
}

void PreencheTiposCFRT(BYTE tipo, QVCFRT& registro)
{
  const struct {
    BYTE bit;
    char letra;
  } tipos[] = {{CFRT_TIPO_CLIENTE, 'C'},
               {CFRT_TIPO_FORNECEDOR, 'F'},
               {CFRT_TIPO_REPRESENTANTE, 'R'},
               {CFRT_TIPO_TRANSPORTADORA, 'T'},
               {CFRT_TIPO_QUINTO, 'D'}};
  registro.tipo = ' ';
  // Here the first match wins: customer and supplier bits together give 'C'.
  for (const auto& possivel : tipos) {
    if ((tipo & possivel.bit) != 0) {
      registro.tipo = possivel.letra;
      break;
    }
  }
  registro.situacao = (tipo & CFRT_INATIVO) != 0 ? 'I' : 'A';
  registro.tipoPessoa = (tipo & CFRT_PESSOA_FISICA) != 0 ? 'F' : 'J';
}
