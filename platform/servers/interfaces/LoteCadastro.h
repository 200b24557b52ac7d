// The block item of a batch read of the register: the person's head (as an
// account of the plan, with the document's base digits packed two to a byte
// and its check digits apart) followed by every record of the person.
//
//   const REG_CFRT_LOTE item = MontaItemLote(15, *pessoa, plano.LeConta(pessoa->principal.numeroConta));
#pragma once

#include <optional>

#include "servers/cadastro/ArmazemCadastroCFRT.h"
#include "servers/interfaces/RegistrosPlano.h"

// With no account the head comes from the main record (own codes).
REG_CFRT_LOTE MontaItemLote(LONG codigo, const PessoaCadastro& pessoa, const std::optional<_RegContaPS>& conta);
